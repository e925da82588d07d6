/*
 * Checks the Spanish texts of latitudes and day curves, the two box tests, and then whole charts.
 * The whole-chart test has ForEachPrintedChart supply a chart and its sun table for the latitudes
 * of SweepLatitudes, and expects its labels to keep clear of one another, of the frame and of the
 * page's edges. It then works out from the table which hour lines and day curves have sun and
 * compares those totals with the numbers of hour and date labels, so its loops must step through
 * the table as the labelled lines and curves do.
 */
#include "print/chart_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "print/printed_chart.h"
#include "tests/support/chart_pass.h"
#include "tests/support/printed_charts.h"

namespace korumba {
namespace {

TEST(ChartLabelsTest, LatitudeWithADecimalCommaAndItsHemisphere) {
  struct Case {
    float typed;
    const char* text;
  };
  // Positive latitudes are south. Both zeros must give neither a sign nor a hemisphere, so -0.0f
  // may not turn into an N, and -1e-5f must come out in plain digits rather than with an exponent.
  const Case cases[] = {{34.5f, "Latitud 34,5° S"},
                        {-34.5f, "Latitud 34,5° N"},
                        {0.0f, "Latitud 0°"},
                        {-0.0f, "Latitud 0°"},
                        {90.0f, "Latitud 90° S"},
                        {-66.55f, "Latitud 66,55° N"},
                        {10.125f, "Latitud 10,125° S"},
                        {0.001f, "Latitud 0,001° S"},
                        {-1e-5f, "Latitud 0,00001° N"},
                        {34.50001f, "Latitud 34,50001° S"},
                        {-89.12346f, "Latitud 89,12346° N"}};
  for (const Case& c : cases) EXPECT_EQ(c.text, LatitudeText(c.typed)) << c.typed;
}

TEST(ChartLabelsTest, DayCurvesNameBothDatesOfTheirDeclinationButAtTheSolstices) {
  // The first and last curves lie at the solstices, where the two dates of a declination fall
  // together, so they carry a single date.
  const std::vector<std::string> expected = {"20 dic",
                                             "19 ene \u00b7 21 nov",
                                             "19 feb \u00b7 21 oct",
                                             "22 mar \u00b7 20 sep",
                                             "22 abr \u00b7 21 ago",
                                             "23 may \u00b7 21 jul",
                                             "23 jun"};
  // Day curves stand three indices apart: i = 3 asks for index 10, the curve of March and
  // September, and i = 6 for index 19.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], DayCurveText(1 + 3 * i)) << 1 + 3 * i;
}

TEST(ChartLabelsTest, BoxesMeetWhenTheyShareAPoint) {
  // Boxes are given as left, top, right, bottom, with y growing down the page. Edges belong to the
  // box: the second case below shares just the point (20, 10) and still meets it.
  const Box box{10, 10, 20, 20};
  EXPECT_TRUE(BoxesMeet(box, {15, 15, 30, 30}));
  EXPECT_TRUE(BoxesMeet(box, {20, 0, 25, 10}));   // a corner
  EXPECT_TRUE(BoxesMeet(box, {12, 12, 13, 13}));  // within
  EXPECT_FALSE(BoxesMeet(box, {21, 10, 30, 20}));
  EXPECT_FALSE(BoxesMeet(box, {10, 21, 20, 30}));
}

TEST(ChartLabelsTest, FrameIsCrossedByABoxOnBothSidesOfIt) {
  const ChartGeometry polar = MakeChartGeometry(PrintedChartKind::polar, 34.5f, Paper::a4);
  const PagePoint centre = polar.origin;
  // The frame of a polar chart is the square around the horizon circle, so half its width is the
  // radius.
  const double radius = polar.frame.Width() / 2;
  EXPECT_FALSE(CrossesFrame(polar, {centre.x - 5, centre.y - 5, centre.x + 5, centre.y + 5}));
  EXPECT_TRUE(CrossesFrame(
      polar, {centre.x - 5, centre.y + radius - 2, centre.x + 5, centre.y + radius + 2}));
  // The nearest point of this box lies straight below the centre at radius + 2, so the whole box
  // is outside although it is close to the circle.
  EXPECT_FALSE(CrossesFrame(
      polar, {centre.x - 5, centre.y + radius + 2, centre.x + 5, centre.y + radius + 9}));
  // A box in the corner of the circle's bounding box is outside the circle.
  const Box& square = polar.frame;
  // The corner of this box nearest to the centre is at 1.414 * (radius - 10), which exceeds the
  // radius once that is over about 34. A test against the bounding square instead of the circle
  // would get this case wrong.
  EXPECT_FALSE(CrossesFrame(polar, {square.left, square.top, square.left + 10, square.top + 10}));

  const ChartGeometry rectangular =
      MakeChartGeometry(PrintedChartKind::rectangular, 34.5f, Paper::a4);
  const Box& frame = rectangular.frame;
  EXPECT_FALSE(
      CrossesFrame(rectangular, {frame.left + 1, frame.top + 1, frame.left + 9, frame.top + 9}));
  EXPECT_TRUE(
      CrossesFrame(rectangular, {frame.left - 4, frame.top + 1, frame.left + 4, frame.top + 9}));
  EXPECT_TRUE(CrossesFrame(rectangular,
                           {frame.left + 10, frame.bottom - 2, frame.left + 20, frame.bottom + 2}));
  EXPECT_FALSE(
      CrossesFrame(rectangular, {frame.left - 30, frame.top, frame.left - 10, frame.top + 9}));
}

// The latitudes of the sweep: every half degree, and the ones where the sky changes its shape.
std::vector<float> SweepLatitudes() {
  // Half degrees are exact in a float, so the loop gives 361 latitudes from -90 to 90 without
  // rounding. Some of the added ones, such as 34.5 and 10, repeat a latitude of the loop, which
  // costs time but changes no result.
  std::vector<float> latitudes;
  for (int half = -180; half <= 180; ++half) latitudes.push_back(half * 0.5f);
  for (float latitude : {-66.56f, -66.55f, -23.44f, -10.0f, -1.0f, 1.0f, 10.0f, 23.44f, 34.5f,
                         -34.5f, 66.55f, 66.56f, 89.9f, -89.9f}) {
    latitudes.push_back(latitude);
  }
  return latitudes;
}

std::string Where(const PlacedLabel& label) {
  return "\"" + label.text + "\" at (" + std::to_string(label.box.left) + ", " +
         std::to_string(label.box.top) + ")";
}

// Both angles must reach the limit for the cell to count as having sun. The callers index q from 1
// to 96 and d from 1 to 19.
bool HasSun(const SunPathTable& table, int q, int d) {
  return table.sunAltitude[q][d] >= -8 && table.sunAzimuth[q][d] >= -8;
}

// Every label has a place of its own on the page and keeps off the frame; every hour line and
// every day curve that is drawn has its label, and no other.
TEST(ChartLabelsTest, NoLabelMeetsAnotherOrTheFrameAtAnyLatitude) {
  ForEachPrintedChart(SweepLatitudes(), [](const std::string& name, const ChartPass& pass,
                                           const PrintedChart& chart) {
    // Adds the chart's name to each failure below, since one lambda serves the whole sweep.
    SCOPED_TRACE(name);
    const std::vector<PlacedLabel>& labels = chart.labels;
    int hourLabels = 0;
    int dateLabels = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
      const Box& box = labels[i].box;
      EXPECT_FALSE(CrossesFrame(chart.geometry, box)) << Where(labels[i]);
      // The limit here is the page's edge itself, while the placer's search for a free place stays
      // pageMargin / 2 away from it.
      EXPECT_GE(box.left, 0) << Where(labels[i]);
      EXPECT_GE(box.top, 0) << Where(labels[i]);
      EXPECT_LE(box.right, chart.geometry.page.width) << Where(labels[i]);
      EXPECT_LE(box.bottom, chart.geometry.page.height) << Where(labels[i]);
      // Starting at i + 1 compares each pair once and never a label with itself.
      for (size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(BoxesMeet(box, labels[j].box)) << Where(labels[i]) << " " << Where(labels[j]);
      }
      hourLabels += labels[i].kind == LabelKind::hour;
      dateLabels += labels[i].kind == LabelKind::date;
    }
    int hourLines = 0;
    for (int q = 4; q <= 96; q += 4) {
      bool drawn = false;
      // An hour line may have sun on just some of the days, so one cell with sun is enough for it
      // to be drawn and to need its label.
      for (int d = 1; d <= 19; ++d) drawn = drawn || HasSun(pass.table, q, d);
      hourLines += drawn;
    }
    int dayCurves = 0;
    // Only the indices 1, 4, ..., 19 have day curves, though the hour lines above look at the days
    // between them too.
    for (int d = 1; d <= 19; d += 3) {
      bool drawn = false;
      for (int q = 1; q <= 96; ++q) drawn = drawn || HasSun(pass.table, q, d);
      dayCurves += drawn;
    }
    EXPECT_EQ(hourLabels, hourLines);
    EXPECT_EQ(dateLabels, dayCurves);
  });
}

}  // namespace
}  // namespace korumba
