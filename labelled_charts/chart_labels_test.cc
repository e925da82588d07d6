#include "labelled_charts/chart_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "charts/curve.h"
#include "sunpath/dated_sun_path.h"
#include "sunpath/site.h"
#include "tests/support/chart_pass.h"
#include "tests/support/printed_charts.h"

namespace korumba {
namespace {

TEST(ChartLabelsTest, LatitudeWithADecimalCommaAndItsHemisphere) {
  struct Case {
    float typed;
    const char* text;
  };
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
  for (const Case& c : cases) EXPECT_EQ(c.text, LatitudeText(MakeSite(c.typed))) << c.typed;
}

TEST(ChartLabelsTest, DayCurvesNameBothDatesOfTheirDeclinationButAtTheSolstices) {
  const std::vector<std::string> expected = {"20 dic",
                                             "19 ene \u00b7 21 nov",
                                             "19 feb \u00b7 21 oct",
                                             "22 mar \u00b7 20 sep",
                                             "22 abr \u00b7 21 ago",
                                             "23 may \u00b7 21 jul",
                                             "23 jun"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(expected[i], DayCurveText(1 + 3 * i, MakeSite(34.5f))) << 1 + 3 * i;
}

TEST(ChartLabelsTest, TheTitleNamesTheSitesTime) {
  const auto clockOf = [](double longitude, const char* zone, int year) {
    return ClockYear{{longitude, *TimeZone::Named(zone, year)}, year};
  };
  EXPECT_EQ(ChartTitle(MakeSite(34.6f, clockOf(-58.38, "America/Argentina/Buenos_Aires", 2026))),
            "Latitud 34,6\u00b0 S \u00b7 Longitud 58,38\u00b0 O \u00b7 hora oficial de "
            "America/Argentina/Buenos_Aires (UTC\u22123)");
  EXPECT_EQ(ChartTitle(MakeSite(34.5f)), "Latitud 34,5\u00b0 S \u00b7 hora solar verdadera");
}

// The latitudes of the sweep: every half degree, and the ones where the sky changes its shape.
std::vector<float> SweepLatitudes() {
  std::vector<float> latitudes;
  for (int half = -180; half <= 180; ++half) latitudes.push_back(half * 0.5f);
  for (float latitude : {-66.56f, -66.55f, -23.44f, -10.0f, -1.0f, 1.0f, 10.0f, 23.44f, 34.5f,
                         -34.5f, 66.55f, 66.56f, 89.9f, -89.9f, 89.99f, -89.99f, 0.001f, -0.001f}) {
    latitudes.push_back(latitude);
  }
  return latitudes;
}

std::string Where(const PlacedLabel& label) {
  return "\"" + label.text + "\" at (" + std::to_string(label.box.left) + ", " +
         std::to_string(label.box.top) + ")";
}

// Each label of chart keeps off the frame, stands on the page and meets no other label.
void ExpectLabelsApartOnThePage(const PrintedChart& chart) {
  const std::vector<PlacedLabel>& labels = chart.labels;
  for (size_t i = 0; i < labels.size(); ++i) {
    const Box& box = labels[i].box;
    EXPECT_NE(SideOfFrame(LabelAreaOf(chart.geometry), box), FrameSide::across) << Where(labels[i]);
    EXPECT_GE(box.left, 0) << Where(labels[i]);
    EXPECT_GE(box.top, 0) << Where(labels[i]);
    EXPECT_LE(box.right, chart.geometry.page.width) << Where(labels[i]);
    EXPECT_LE(box.bottom, chart.geometry.page.height) << Where(labels[i]);
    for (size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(BoxesMeet(box, labels[j].box)) << Where(labels[i]) << " " << Where(labels[j]);
    }
  }
}

// Every label has a place of its own on the page and keeps off the frame; every hour line and
// every day curve that is drawn has its label, and no other.
TEST(ChartLabelsTest, NoLabelMeetsAnotherOrTheFrameAtAnyLatitude) {
  ForEachPrintedChart(SweepLatitudes(), [](const std::string& name, const ChartPass& pass,
                                           const PrintedChart& chart) {
    SCOPED_TRACE(name);
    const std::vector<PlacedLabel>& labels = chart.labels;
    ExpectLabelsApartOnThePage(chart);
    int hourLabels = 0;
    int dateLabels = 0;
    for (const PlacedLabel& label : labels) {
      hourLabels += label.kind == LabelKind::hour;
      dateLabels += label.kind == LabelKind::date;
    }
    int hourLines = 0;
    for (int q = 4; q <= 96; q += 4) {
      bool drawn = false;
      for (int d = 1; d <= 19; ++d) drawn = drawn || HasSun(pass.table, q, d);
      hourLines += drawn;
    }
    int dayCurves = 0;
    for (int d = 1; d <= 19; d += 3) {
      bool drawn = false;
      for (int q = 1; q <= 96; ++q) drawn = drawn || HasSun(pass.table, q, d);
      dayCurves += drawn;
    }
    EXPECT_EQ(hourLabels, hourLines);
    EXPECT_EQ(dateLabels, dayCurves);
  });
}

// On the real sun of a year too, as the export draws the charts: at every latitude every label
// has a place of its own inside the page, and every day curve that is drawn has its dates.
TEST(ChartLabelsTest, NoLabelMeetsAnotherOrTheFrameOnTheRealSun) {
  ForEachPrintedChart(
      SweepLatitudes(),
      [](const std::string& name, const ChartPass&, const PrintedChart& chart) {
        SCOPED_TRACE(name);
        const std::vector<PlacedLabel>& labels = chart.labels;
        ExpectLabelsApartOnThePage(chart);
        int dateLabels = 0;
        for (const PlacedLabel& label : labels) dateLabels += label.kind == LabelKind::date;
        int dayCurves = 0;
        for (const PageCurve& curve : chart.curves.dayCurves) dayCurves += !curve.empty();
        EXPECT_EQ(dateLabels, dayCurves);
      },
      std::nullopt, 2026);
}

// The polar chart's altitude figures 10° to 80° all stand on the altitude scale: each once,
// beside the scale line on one side or the other, not crossing it, and within 2.5 mm of its ring,
// so that none is left out where a day curve crosses the scale nor read as a bearing round its
// ring. At every latitude of the sweep, on the table's days and on the real sun of a few years,
// on both papers; the placer keeps them off the curves (NoDayCurveCrossesALabel).
TEST(ChartLabelsTest, AltitudeFiguresStandOnTheScaleByTheirRings) {
  constexpr double pointsPerMillimetre = 72 / 25.4;
  struct Sky {
    std::optional<int> year;
    std::optional<PolarProjection> projection;
  };
  const Sky skies[] = {{std::nullopt, std::nullopt},
                       {2026, std::nullopt},
                       {1900, std::nullopt},
                       {2200, std::nullopt},
                       {2026, PolarProjection::stereographic},
                       {2026, PolarProjection::equalArea},
                       {2026, PolarProjection::orthographic}};
  for (const Sky& sky : skies) {
    for (const Paper paper : {Paper::a4, Paper::letter}) {
      for (const float latitude : SweepLatitudes()) {
        const ChartPass pass = ComputeChartPass(latitude);
        Site site = MakeSite(latitude);
        site.projection = sky.projection;
        SunPathTable dated;
        if (sky.year) {
          site.curveDates = DatesOfDayCurves(*sky.year, 0);
          dated = ComputeDatedSunPathTable(site.values, site.curveDates);
        }
        const PrintedChart chart = LayOutPrintedChart(
            PrintedChartKind::orthographic, site, sky.year ? dated : pass.table, paper, nullptr);
        const ChartGeometry& geometry = chart.geometry;
        SCOPED_TRACE(std::to_string(latitude) + " in " + std::to_string(sky.year.value_or(0)) +
                     " law " +
                     std::to_string(
                         static_cast<int>(sky.projection.value_or(PolarProjection::equidistant))));
        for (int altitude = 10; altitude <= 80; altitude += 10) {
          const std::string text = std::to_string(altitude) + "\u00b0";
          std::vector<const PlacedLabel*> inside;
          for (const PlacedLabel& label : chart.labels) {
            const double across =
                std::hypot((label.box.left + label.box.right) / 2 - geometry.origin.x,
                           (label.box.top + label.box.bottom) / 2 - geometry.origin.y);
            if (label.text == text && across < geometry.frame.Width() / 2) inside.push_back(&label);
          }
          // Within 2 degrees of a pole, under the orthographic law, the curves of 11 and 20
          // degrees run 9 points apart by the 10° ring, 4 points from the horizon: no room for
          // its figure on the scale.
          if (inside.empty() && altitude == 10 && std::fabs(latitude) >= 88 &&
              sky.projection == PolarProjection::orthographic) {
            continue;
          }
          if (inside.size() != 1) {
            ADD_FAILURE() << inside.size() << " of " << text;
            continue;
          }
          const Box& box = inside[0]->box;
          // The ring passes within 2.5 mm of the figure's box: of its corners and edges, the
          // nearest to the centre and the farthest from it.
          const double dx =
              std::max({box.left - geometry.origin.x, 0.0, geometry.origin.x - box.right});
          const double dy =
              std::max({box.top - geometry.origin.y, 0.0, geometry.origin.y - box.bottom});
          const double farthest = std::hypot(std::max(std::fabs(box.left - geometry.origin.x),
                                                      std::fabs(box.right - geometry.origin.x)),
                                             std::max(std::fabs(box.top - geometry.origin.y),
                                                      std::fabs(box.bottom - geometry.origin.y)));
          const double ring = RingRadius(geometry, altitude);
          const double fromRing = std::max({0.0, std::hypot(dx, dy) - ring, ring - farthest});
          // The outer rings of the orthographic law stand a few points apart and from the
          // horizon; where a day curve runs between them the figure goes along the scale to 5 mm.
          const bool crowded = sky.projection == PolarProjection::orthographic && altitude <= 20;
          EXPECT_LE(fromRing, (crowded ? 5 : 2.5) * pointsPerMillimetre) << Where(*inside[0]);
          // The scale runs straight up or down from the centre.
          const double fromScale = box.left >= geometry.origin.x ? box.left - geometry.origin.x
                                                                 : geometry.origin.x - box.right;
          EXPECT_GE(fromScale, 0) << Where(*inside[0]);
          EXPECT_LE(fromScale, 1 * pointsPerMillimetre) << Where(*inside[0]);
        }
      }
    }
  }
}

// Whether part holds its strings in the order of whole, each of whole's at most once.
bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  size_t next = 0;
  for (const std::string& text : whole) {
    if (next < part.size() && part[next] == text) ++next;
  }
  return next == part.size();
}

// In the site's clock time too: at every latitude, with summer time cutting the lines, every label
// has a place of its own; every clock hour line has its hour, and the meridian its name.

TEST(ChartLabelsTest, NoLabelMeetsAnotherOrTheFrameInClockTime) {
  std::vector<float> latitudes;
  for (int latitude = -90; latitude <= 90; latitude += 3) latitudes.push_back(latitude);
  for (float latitude : {-66.56f, -40.42f, 34.6f, 66.56f, 89.9f, -89.9f}) {
    latitudes.push_back(latitude);
  }
  const ClockYear madrid{{-3.7, *TimeZone::Named("Europe/Madrid", 2026)}, 2026};
  ForEachPrintedChart(
      latitudes,
      [](const std::string& name, const ChartPass& pass, const PrintedChart& chart) {
        SCOPED_TRACE(name);
        const std::vector<PlacedLabel>& labels = chart.labels;
        ExpectLabelsApartOnThePage(chart);
        std::vector<std::string> hourTexts;
        for (const PlacedLabel& label : labels) {
          if (label.kind == LabelKind::hour) hourTexts.push_back(label.text);
        }
        // Every hour of the clock has its figure; so has each piece of summer time where there
        // is room for one, and at Madrid itself everywhere.
        std::vector<std::string> expected;
        bool noonDrawn = false;
        for (int d = 1; d <= 19; ++d) noonDrawn = noonDrawn || HasSun(pass.table, 48, d);
        if (noonDrawn) expected.push_back("mediodía solar");
        std::vector<std::string> everyLine = expected;
        for (const PageHourLine& line : chart.curves.hourLines) {
          if (!line.clockTime) continue;
          everyLine.push_back(std::to_string(line.hour % 24));
          if (!line.otherOffset) expected.push_back(everyLine.back());
        }
        EXPECT_TRUE(IsSubsequence(expected, hourTexts));
        if (name.starts_with("latitude -40.42")) {
          EXPECT_EQ(hourTexts, everyLine);
        }
        // No figure of the clock's hours stands by the meridian's name.
        for (const PlacedLabel& meridian : labels) {
          if (meridian.text != "mediodía solar") continue;
          const Box wide{meridian.box.left - 6, meridian.box.top - 6, meridian.box.right + 6,
                         meridian.box.bottom + 6};
          for (const PlacedLabel& label : labels) {
            if (label.kind != LabelKind::hour || &label == &meridian) continue;
            EXPECT_FALSE(BoxesMeet(wide, label.box)) << Where(label);
          }
        }
      },
      madrid);
}

double DistanceFromLine(const PageCurve& pieces, const Box& box) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const CurveSegment& segment : SegmentsOf({&pieces})) {
    nearest = std::min(nearest, DistanceFromBox(segment, box));
  }
  return nearest;
}

// A reader takes an hour figure for the line it stands nearest to: that is its own line, and it
// stands by one of the line's ends.
TEST(ChartLabelsTest, EachHourFigureStandsNearestToItsOwnLineByAnEnd) {
  ForEachPrintedChart(SweepLatitudes(), [](const std::string& name, const ChartPass&,
                                           const PrintedChart& chart) {
    SCOPED_TRACE(name);
    const std::vector<PageHourLine>& lines = chart.curves.hourLines;
    for (const PlacedLabel& label : chart.labels) {
      if (label.kind != LabelKind::hour) continue;
      const auto own = std::find_if(lines.begin(), lines.end(), [&](const PageHourLine& line) {
        return std::to_string(line.hour) == label.text;
      });
      ASSERT_NE(own, lines.end()) << Where(label);
      const double ownDistance = DistanceFromLine(own->pieces, label.box);
      for (const PageHourLine& line : lines) {
        if (line.hour == own->hour || line.pieces.empty()) continue;
        EXPECT_LT(ownDistance, DistanceFromLine(line.pieces, label.box))
            << Where(label) << " by the line of " << line.hour;
      }
      const PagePoint first = own->pieces.front().front();
      const PagePoint last = own->pieces.back().back();
      const CurveSegment ends[] = {{first, first, 0}, {last, last, 0}};
      EXPECT_LT(std::min(DistanceFromBox(ends[0], label.box), DistanceFromBox(ends[1], label.box)),
                45)
          << Where(label);
    }
  });
}

// No label stands on a day curve, which is drawn whole: its ink keeps clear of every box.
TEST(ChartLabelsTest, NoDayCurveCrossesALabel) {
  ForEachPrintedChart(
      SweepLatitudes(), [](const std::string& name, const ChartPass&, const PrintedChart& chart) {
        SCOPED_TRACE(name);
        const std::vector<CurveSegment> segments = SegmentsOf(DayCurvePieces(chart.curves));
        for (const PlacedLabel& label : chart.labels) {
          const Box inked = Grown(label.box, 1);
          for (const CurveSegment& segment : segments) {
            EXPECT_FALSE(SegmentMeetsBox(segment, inked))
                << Where(label) << " day curve " << segment.curve << " at (" << segment.from.x
                << ", " << segment.from.y << ")";
          }
        }
      });
}

TEST(ChartLabelsTest, LongitudeWithADecimalCommaAndItsSide) {
  EXPECT_EQ(LongitudeText(-58.38), "Longitud 58,38\u00b0 O");
  EXPECT_EQ(LongitudeText(15.6), "Longitud 15,6\u00b0 E");
  EXPECT_EQ(LongitudeText(0), "Longitud 0\u00b0");
  EXPECT_EQ(LongitudeText(-180), "Longitud 180\u00b0 O");
}

// Where a curve's two dates part in the tropics, near the zenith of the rectangular chart, each
// line gets its own date, beside that date's line and not the other's: at 10° S in 2027 the lines
// of 19 February and 23 October stand 1.6 mm apart there.
TEST(ChartLabelsTest, EachLineOfAPartedCurveHasItsOwnDateBesideIt) {
  for (const float latitude : {10.0f}) {
    SCOPED_TRACE(latitude);
    Site site = MakeSite(latitude);
    site.curveDates = DatesOfDayCurves(2027, 0);
    const SunPathTable dated = ComputeDatedSunPathTable(site.values, site.curveDates);
    const PrintedChart chart =
        LayOutPrintedChart(PrintedChartKind::rectangular, site, dated, Paper::a4, nullptr);
    const DatedDaySky sky(site.values, site.curveDates);
    // The sun's path of one date of day index d on the page, every minute.
    const auto path = [&](int d, CurveSun sun) {
      std::vector<PagePoint> points;
      for (double quarter = 0; quarter <= 96; quarter += 1.0 / 15) {
        if (const std::optional<TableSkyPoint> at = sky.At(d, quarter, sun))
          points.push_back(SkyToPage(chart.geometry, at->altitude, at->azimuth));
      }
      return points;
    };
    const auto nearest = [](const std::vector<PagePoint>& points, PagePoint to) {
      double best = std::numeric_limits<double>::infinity();
      for (const PagePoint& p : points) best = std::min(best, std::hypot(p.x - to.x, p.y - to.y));
      return best;
    };
    int ownDates = 0;
    for (const PlacedLabel& label : chart.labels) {
      if (label.kind != LabelKind::ownDate) continue;
      ++ownDates;
      const PagePoint centre{(label.box.left + label.box.right) / 2,
                             (label.box.top + label.box.bottom) / 2};
      bool found = false;
      for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
        const DayCurveDates& dates = site.curveDates[d - 1];
        if (!dates.second) continue;
        for (const bool second : {false, true}) {
          const YearDate own = second ? *dates.second : dates.first;
          if (label.text != SpanishDateText({own.month, own.day})) continue;
          found = true;
          const double toOwn =
              nearest(path(d, second ? CurveSun::secondDate : CurveSun::firstDate), centre);
          const double toOther =
              nearest(path(d, second ? CurveSun::firstDate : CurveSun::secondDate), centre);
          EXPECT_LT(toOwn, toOther) << label.text;
          EXPECT_LT(toOwn, 20) << label.text;  // beside it: within a few points of its box
        }
      }
      EXPECT_TRUE(found) << label.text;
    }
    EXPECT_EQ(ownDates, 2);
  }
}

}  // namespace
}  // namespace korumba
