#include "labelled_charts/shadow_protractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "base/angles.h"
#include "export/labelled_chart_files.h"
#include "labelled_charts/chart_geometry.h"
#include "tests/support/docs_picture.h"
#include "tests/support/expected_sky_point.h"
#include "tests/support/pdf_page.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

constexpr double pointsPerMillimetre = 72 / 25.4;

// The darkest grey within radius pixels of a page point.
int DarkestNear(const GreyPage& page, PagePoint point, int radius) {
  const int x = static_cast<int>(std::lround(point.x * pixelsPerPoint));
  const int y = static_cast<int>(std::lround(point.y * pixelsPerPoint));
  int darkest = 255;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) darkest = std::min(darkest, page.At(x + dx, y + dy));
  }
  return darkest;
}

// Laid over the orthographic chart of the same paper and law, the protractor's circle is the
// chart's horizon, its lines the horizontal shadow angles from the façade's normal and its curves
// the vertical ones, by the closed form tan VSA = tan altitude / cos HSA; behind the façade it is
// clear.
TEST(ShadowProtractorTest, LiesOnTheChartOfItsPaperAndLawTurnedForTheFacade) {
  TemporaryFolder folder;
  const std::optional<PolarProjection> projections[] = {
      std::nullopt, PolarProjection::stereographic, PolarProjection::equalArea,
      PolarProjection::orthographic};
  const int pixels = static_cast<int>(std::ceil(0.25 * pointsPerMillimetre * pixelsPerPoint));
  for (const Paper paper : {Paper::a4, Paper::letter}) {
    for (const std::optional<PolarProjection> projection : projections) {
      for (const std::optional<double> facade : {std::optional<double>(), std::optional(200.0)}) {
        Site site = MakeSite(34.5f);
        site.projection = projection;
        const ChartGeometry chart = MakeChartGeometry(PrintedChartKind::orthographic, site, paper);
        const GreyPage page = Rasterize(
            folder,
            WriteLabelledChart(DrawShadowProtractor(paper, projection, facade), PrintFormat::pdf));
        const double normal = facade.value_or(0);
        const auto at = [&](double altitude, double bearing) {
          return ExpectedSkyPoint(chart, projection, altitude, bearing);
        };
        for (const double bearing : {normal + 135, normal + 180, normal - 150}) {
          EXPECT_LT(DarkestNear(page, at(0, bearing), pixels), 128) << "the horizon " << bearing;
          EXPECT_EQ(DarkestNear(page, at(45, bearing), 3), 255) << "behind " << bearing;
        }
        for (const double hsa : {-70.0, -30.0, 0.0, 20.0, 60.0}) {
          EXPECT_LT(DarkestNear(page, at(50, normal + hsa), pixels), 200) << "HSA line " << hsa;
          for (const double vsa : {20.0, 50.0}) {
            const double altitude =
                std::atan(std::tan(vsa * degree) * std::cos((hsa + 5) * degree)) / degree;
            EXPECT_LT(DarkestNear(page, at(altitude, normal + hsa + 5), pixels), 200)
                << "VSA curve " << vsa << " at HSA " << hsa + 5;
          }
        }
        // Half way between two lines and two curves, the sheet is clear.
        EXPECT_EQ(DarkestNear(page,
                              at(std::atan(std::tan(35 * degree) * std::cos(45 * degree)) / degree,
                                 normal + 45),
                              2),
                  255);
      }
    }
  }
}

TEST(ShadowProtractorTest, ItsCaptionSaysWhatItIsAndForWhichFacade) {
  TemporaryFolder folder;
  folder.Write("turned.pdf", WriteLabelledChart(DrawShadowProtractor(
                                                    Paper::a4, PolarProjection::stereographic, 200),
                                                PrintFormat::pdf));
  // The caption is wrapped to the room beside the circle: its words are read as one line.
  std::string text = RunCommand("pdftotext " + folder.PathOf("turned.pdf") + " -");
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_NE(text.find("Transportador de ángulos de sombra"), std::string::npos) << text;
  EXPECT_NE(text.find("mira a 200°"), std::string::npos) << text;
  EXPECT_NE(text.find("Proyección estereográfica"), std::string::npos) << text;
}

TEST(ShadowProtractorTest, ReadmePictureIsTheProtractorOfTheWorkedExample) {
  ExpectDocsPicture(
      "transportador-estereografico.png",
      RasterizeToPng(
          TemporaryFolder(),
          WriteLabelledChart(DrawShadowProtractor(Paper::a4, PolarProjection::stereographic, 0),
                             PrintFormat::pdf),
          docsPixelsPerPoint));
}

}  // namespace
}  // namespace korumba
