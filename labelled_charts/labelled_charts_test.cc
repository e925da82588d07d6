#include "labelled_charts/labelled_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "labelled_charts/skyline_silhouette.h"
#include "sunpath/dated_sun_path.h"
#include "sunpath/solar_position.h"
#include "tests/support/expected_sky_point.h"
#include "tests/support/printed_charts.h"
#include "tests/support/svg_document.h"

namespace korumba {
namespace {

// The door draws a site's two charts, the orthographic one first, each as its layout draws it
// alone: in the site's clock time, whose hour lines it works out once for both, and with the
// site's skyline under the curves.
TEST(LabelledChartsTest, DrawsBothChartsOfTheSiteAsEachIsLaidOutAlone) {
  const Skyline skyline({{0, 10}, {90, 25}, {200, 5}, {300, 18}});
  const ClockYear clock{{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)}, 2026};
  for (const auto& [site, paper] : {std::pair{MakeSite(34.6f, clock, skyline), Paper::a4},
                                    std::pair{MakeSite(-20.5f), Paper::letter}}) {
    SCOPED_TRACE(site.latitudeDegrees);
    const ChartPass pass = ComputeChartPass(site.latitudeDegrees);
    const std::vector<LabelledChart> charts = DrawLabelledCharts(site, pass.table, paper);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].kind, PrintedChartKind::orthographic);
    EXPECT_EQ(charts[1].kind, PrintedChartKind::rectangular);
    for (const LabelledChart& chart : charts) {
      const PrintedChart alone = LayOutChart(chart.kind, site.latitudeDegrees, pass, paper,
                                             site.clock ? std::optional(clock) : std::nullopt);
      ChartUnderlay underlay;
      if (site.skyline) {
        const Skyline& siteSkyline = *site.skyline;
        underlay = [&siteSkyline](PageDrawing& drawing, const ChartGeometry& geometry) {
          DrawSkylineSilhouette(drawing, geometry, siteSkyline);
        };
      }
      EXPECT_EQ(WriteLabelledChart(chart.drawing, PrintFormat::svg),
                RenderPrintedChart(alone, PrintFormat::svg, underlay));
    }
  }
}

constexpr double pointsPerMillimetre = 72 / 25.4;
constexpr double onPage = 0.25 * pointsPerMillimetre;  // how far a drawn sun may stand off

// A polyline's steps put in square cells of the page, so that the steps near a point are found
// without looking at every one.
class StepGrid {
 public:
  static constexpr double cell = 4;  // points: more than the distance asked about

  void Add(PagePoint a, PagePoint b) {
    const int x0 = Cell(std::min(a.x, b.x)), x1 = Cell(std::max(a.x, b.x));
    const int y0 = Cell(std::min(a.y, b.y)), y1 = Cell(std::max(a.y, b.y));
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) cells_[{x, y}].push_back({a, b});
    }
  }
  void AddLine(const std::vector<PagePoint>& line) {
    for (size_t i = 0; i + 1 < line.size(); ++i) Add(line[i], line[i + 1]);
  }
  // The distance from point to the nearest step, or infinity where none is within a cell.
  double DistanceTo(PagePoint point) const {
    double nearest = std::numeric_limits<double>::infinity();
    const auto found = cells_.find({Cell(point.x), Cell(point.y)});
    if (found == cells_.end()) return nearest;
    for (const auto& [a, b] : found->second)
      nearest = std::min(nearest, DistanceToSegment(point, a, b));
    return nearest;
  }

 private:
  static int Cell(double coordinate) { return static_cast<int>(std::floor(coordinate / cell)); }
  // Each step goes into every cell its box touches, grown by a cell on all sides below.
  std::map<std::pair<int, int>, std::vector<std::pair<PagePoint, PagePoint>>> cells_;

 public:
  // Grows each stored step into the cells around it, so that a point's own cell holds every
  // step within a cell of it.
  void Spread() {
    auto spread = cells_;
    for (const auto& [at, steps] : cells_) {
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx == 0 && dy == 0) continue;
          auto& into = spread[{at.first + dx, at.second + dy}];
          into.insert(into.end(), steps.begin(), steps.end());
        }
      }
    }
    cells_ = std::move(spread);
  }
};

// The polylines of the SVG's stroked paths of width, read back as the file has them.
std::vector<std::vector<PagePoint>> StrokedLines(const SvgDocument& svg, const std::string& width,
                                                 const std::string& colour) {
  std::vector<std::vector<PagePoint>> lines;
  for (const Element* path : svg.Named("path")) {
    if (path->Attribute("stroke-width") != width || path->Attribute("stroke") != colour) continue;
    std::istringstream in(path->Attribute("d"));
    for (std::string verb; in >> verb;) {
      PagePoint point{};
      if (verb == "M") lines.emplace_back();
      EXPECT_TRUE(verb == "M" || verb == "L") << verb;
      in >> point.x >> point.y;
      lines.back().push_back(point);
    }
  }
  return lines;
}

// The real sun at a site, placed on a chart by the law's own formula: where its curves must be.
class RealSun {
 public:
  RealSun(const ChartGeometry& geometry, const Site& site, double longitude)
      : geometry_(geometry),
        projection_(site.projection),
        longitude_(longitude),
        seen_(SolarSite{-site.latitudeDegrees, longitude}) {}

  struct Seen {
    double altitude;
    PagePoint page;
  };
  // The sun on date at ut hours after its 0 h UT.
  Seen AtUt(const SunAroundDay& days, double ut) const {
    const SolarPosition sun = seen_.Locate(days.At(ut / 24));
    return {sun.altitudeDegrees,
            ExpectedSkyPoint(geometry_, projection_, sun.altitudeDegrees, sun.azimuthDegrees)};
  }
  // The sun on the date of days at the true solar hour there.
  Seen AtSolarHour(const SunAroundDay& days, double hour) const {
    double ut = hour - longitude_ / 15;
    ut -= days.EquationOfTimeAt(ut / 24) / 60;
    return AtUt(days, ut);
  }

 private:
  const ChartGeometry& geometry_;
  std::optional<PolarProjection> projection_;
  double longitude_;
  SunSeenFrom seen_;
};

// Adds the step from a to b of a path on the rectangular chart, whose bearings wrap round its
// side edges: a step across the frame is the two pieces from each end to its edge.
void AddWrapped(StepGrid& grid, const Box& frame, PagePoint a, PagePoint b) {
  const double width = frame.Width();
  if (std::fabs(a.x - b.x) < width / 2) {
    grid.Add(a, b);
    return;
  }
  const bool aRight = a.x > b.x;
  const double unwrappedB = b.x + (aRight ? width : -width);
  const double edge = aRight ? frame.right : frame.left;
  const double t = (edge - a.x) / (unwrappedB - a.x);
  const double y = a.y + t * (b.y - a.y);
  grid.Add(a, {edge, y});
  grid.Add({aRight ? frame.left : frame.right, y}, b);
}

SunAroundDay DaysOf(YearDate date) {
  return SunAroundDay(JulianDayOfDate(date.year, date.month, date.day));
}

// Whether two suns a step apart are drawn joined: both up and, on the rectangular chart, not
// across the centre line or an edge by a jump of more than 30 degrees of bearing, where the
// curves break, nor within 4 degrees of an edge, where a step's end may be drawn at either.
bool JoinedOnChart(const ChartGeometry& geometry, const RealSun::Seen& a, const RealSun::Seen& b,
                   double lowest) {
  if (a.altitude < lowest || b.altitude < lowest) return false;
  if (geometry.kind == PrintedChartKind::orthographic) return true;
  const double degreeAcross = geometry.frame.Width() / 360;
  const auto nearEdge = [&](PagePoint p) {
    return std::min(p.x - geometry.frame.left, geometry.frame.right - p.x) < 4 * degreeAcross;
  };
  return std::fabs(a.page.x - b.page.x) < 30 * degreeAcross && !nearEdge(a.page) &&
         !nearEdge(b.page);
}

struct SiteCase {
  float typedLatitude;
  std::optional<PolarProjection> projection;
  double longitude;
  const char* zone;  // with a fixed offset through the year, or none for true solar time
  double offsetHours;
};

// Every drawn position of the sun stands within a quarter of a millimetre of where the real sun
// projects: the day curves pass by the sun of each date their labels name all through its day,
// and no point of theirs strays from those dates' paths; the hour lines pass by the sun of every
// date at their hour. From the tropics, where the sun passes near the zenith, to the poles, under
// every law of the orthographic chart, read back from the SVG as written.
TEST(LabelledChartsTest, DrawTheRealSunWithinAQuarterOfAMillimetre) {
  const SiteCase cases[] = {
      {-10, std::nullopt, -84.1, "America/Costa_Rica", -6},  // San José: the sun 1.5° off zenith
      {-23.4f, PolarProjection::stereographic, 0, nullptr, 0},
      {0, PolarProjection::equalArea, 0, nullptr, 0},
      {15.8f, PolarProjection::orthographic, -47.9, "America/Sao_Paulo", -3},
      {-40.4f, PolarProjection::equidistant, -3.7, nullptr, 0},
      {34.6f, PolarProjection::stereographic, -58.38, "America/Argentina/Buenos_Aires", -3},
      {-64.8f, PolarProjection::equalArea, -147.7, nullptr, 0},
      {78, PolarProjection::orthographic, 0, nullptr, 0},
      {-89.5f, std::nullopt, 0, nullptr, 0},
  };
  constexpr int year = 2026;
  for (const SiteCase& c : cases) {
    std::optional<ClockYear> clock;
    if (c.zone) clock = ClockYear{{c.longitude, *TimeZone::Named(c.zone, year)}, year};
    Site site = MakeSite(c.typedLatitude, clock);
    site.projection = c.projection;
    const double longitude = clock ? c.longitude : 0;
    site.curveDates = DatesOfDayCurves(year, longitude);
    const SunPathTable table = ComputeDatedSunPathTable(site.values, site.curveDates);
    for (const LabelledChart& chart : DrawLabelledCharts(site, table, Paper::a4)) {
      SCOPED_TRACE(std::to_string(c.typedLatitude) +
                   (chart.kind == PrintedChartKind::orthographic ? " orthographic" : " rect"));
      const SvgDocument svg = ReadSvg(WriteLabelledChart(chart.drawing, PrintFormat::svg));
      const RealSun sun(chart.geometry, site, longitude);
      StepGrid dayCurves;
      for (const auto& line : StrokedLines(svg, "1.2", "rgb(0%,0%,0%)")) dayCurves.AddLine(line);
      dayCurves.Spread();
      StepGrid realPaths;
      for (int d = 0; d < lastDayIndex; d += dayCurveStep) {
        const DayCurveDates& dates = site.curveDates[d];
        for (const std::optional<YearDate>& date : {std::optional(dates.first), dates.second}) {
          if (!date) continue;
          const SunAroundDay days = DaysOf(*date);
          // Each quarter of an hour of the date's true solar time that the curve draws, every
          // half minute.
          for (int q = 0; q < 96; ++q) {
            std::vector<RealSun::Seen> samples;
            for (int k = 0; k <= 30; ++k)
              samples.push_back(sun.AtSolarHour(days, q / 4.0 + k / 120.0));
            std::vector<PagePoint> path;
            for (const RealSun::Seen& sample : samples) path.push_back(sample.page);
            // The whole path above the horizon, cut at the edge it wraps round.
            for (int k = 0; k < 30; ++k) {
              if (samples[k].altitude > -1 && samples[k + 1].altitude > -1) {
                AddWrapped(realPaths, chart.geometry.frame, path[k], path[k + 1]);
              }
            }
            if (!JoinedOnChart(chart.geometry, samples.front(), samples.back(), 0.5)) continue;
            for (const RealSun::Seen& sample : samples) {
              const double off = dayCurves.DistanceTo(sample.page);
              EXPECT_LT(off, onPage) << date->month << "-" << date->day << " at " << q / 4.0
                                     << " h, altitude " << sample.altitude;
            }
          }
        }
      }
      realPaths.Spread();
      const std::vector<std::vector<PagePoint>> drawn = StrokedLines(svg, "1.2", "rgb(0%,0%,0%)");
      for (const auto& line : drawn) {
        for (const PagePoint& point : line) {
          EXPECT_LT(realPaths.DistanceTo(point), onPage)
              << "drawn at " << point.x << " " << point.y;
        }
      }
      // The hour lines, solid and dashed, through the sun at their hour on every date.
      StepGrid hourLines;
      for (const auto& line : StrokedLines(svg, "0.75", "rgb(20%,20%,20%)"))
        hourLines.AddLine(line);
      hourLines.Spread();
      // By the clock, every date; in true solar time, whose lines join the curves' dates, those.
      std::vector<YearDate> hourDates;
      const long newYear = UnixDayOf({year, 1, 1});
      for (long day = newYear; clock && day < newYear + DaysInYear(year); ++day) {
        hourDates.push_back(DateOfUnixDay(day));
      }
      for (const DayCurveDates& dates : site.curveDates) {
        if (clock) break;
        hourDates.push_back(dates.first);
        if (dates.second) hourDates.push_back(*dates.second);
      }
      for (const YearDate& date : hourDates) {
        const SunAroundDay days = DaysOf(date);
        const SunAroundDay dayBefore = DaysOf(DateOfUnixDay(UnixDayOf(date) - 1));
        for (int hour = 1; hour <= 24; ++hour) {
          const auto at = [&](const SunAroundDay& around) {
            return clock ? sun.AtUt(around, hour - c.offsetHours) : sun.AtSolarHour(around, hour);
          };
          const RealSun::Seen seen = at(days);
          if (!JoinedOnChart(chart.geometry, at(dayBefore), seen, 2)) continue;
          EXPECT_LT(hourLines.DistanceTo(seen.page), onPage)
              << hour << " h on " << date.month << "-" << date.day << ", altitude "
              << seen.altitude;
        }
      }
    }
  }
}

}  // namespace
}  // namespace korumba
