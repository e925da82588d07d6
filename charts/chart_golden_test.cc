// Both charts, pixel for pixel, against the pictures in charts/testdata/. After an intended
// change to a chart, rewrite the pictures and look at every one before keeping them:
//
//   KORUMBA_UPDATE_GOLDEN=1 build/korumba_tests --gtest_filter='ChartGoldenTest.*'
//
// When a chart does not match its picture, the chart as drawn is written to the test's temporary
// folder, and the failure says where.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "image/png_image.h"
#include "tests/support/chart_pass.h"
#include "tests/support/png_decode.h"

namespace korumba {
namespace {

const std::filesystem::path testData = std::filesystem::path(__FILE__).parent_path() / "testdata";

bool UpdatingGoldens() {
  const char* update = std::getenv("KORUMBA_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << "could not write " << path;
}

// Where the pixels of screen first differ from image, and how many differ; empty when none.
std::string Differences(const GraphicsScreen& screen, const DecodedImage& image) {
  if (image.width != screenWidth || image.height != screenHeight) {
    return "the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height);
  }
  int count = 0;
  std::ostringstream first;
  for (int row = 0; row < screenHeight; ++row) {
    for (int column = 0; column < screenWidth; ++column) {
      if (screen.PixelAt(column, row) == image.pixels[row * screenWidth + column]) continue;
      if (count++ == 0) first << "column " << column << ", row " << row;
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at " + first.str();
}

// Compares screen with the picture name in testdata, or rewrites the picture.
void ExpectMatchesGolden(const GraphicsScreen& screen, const std::string& name) {
  const std::filesystem::path golden = testData / name;
  if (UpdatingGoldens()) {
    WriteFile(golden, EncodePng(screen));
    std::cout << "rewrote " << golden.string() << "\n";
    return;
  }
  if (!std::filesystem::exists(golden)) {
    ADD_FAILURE() << "no picture " << golden << ": write it with KORUMBA_UPDATE_GOLDEN=1";
    return;
  }
  const std::string differences = Differences(screen, ReadPngFile(golden.string()));
  if (differences.empty()) return;
  const std::filesystem::path actual = std::filesystem::path(::testing::TempDir()) / name;
  WriteFile(actual, EncodePng(screen));
  ADD_FAILURE() << name << ": " << differences << "; the chart as drawn is in " << actual;
}

TEST(ChartGoldenTest, BothChartsMatchTheirPictures) {
  for (const char* latitude : {"34.5", "-34.5", "10", "70"}) {
    SCOPED_TRACE(latitude);
    const ChartPass pass = ComputeChartPass(std::stof(latitude));
    GraphicsScreen polar;
    DrawOrthographicDiagram(pass.table, pass.values, polar);
    ExpectMatchesGolden(polar, "ortografica-" + std::string(latitude) + ".png");
    GraphicsScreen rectangular;
    DrawRectangularDiagram(pass.table, pass.values, rectangular);
    ExpectMatchesGolden(rectangular, "rectangular-" + std::string(latitude) + ".png");
  }
  if (UpdatingGoldens()) GTEST_SKIP() << "rewrote the pictures in " << testData << " instead";
}

}  // namespace
}  // namespace korumba
