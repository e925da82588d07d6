#include "labelled_charts/clock_hour_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "base/angles.h"
#include "labelled_charts/page_curves.h"
#include "sunpath/dated_sun_path.h"
#include "sunpath/site.h"
#include "sunpath/solar_position.h"
#include "tests/support/chart_pass.h"
#include "tests/support/printed_charts.h"

namespace korumba {
namespace {

ClockYear ClockOf(double longitude, const char* zone, int year) {
  return {{longitude, *TimeZone::Named(zone, year)}, year};
}

// The clock's hour lines on a chart of the typed latitude.
std::vector<PageHourLine> ClockLines(const ChartGeometry& geometry, float latitude,
                                     const ClockYear& clock) {
  const Site site = MakeSite(latitude, clock);
  return ClockHourLinesOnPage(geometry, ComputeClockSky(site), site.values.radToDeg);
}

// How far point is from the nearest step of curve's pieces.
double DistanceToCurve(PagePoint point, const PageCurve& curve) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& piece : curve) {
    for (size_t i = 0; i < piece.size(); ++i) {
      nearest = std::min(
          nearest, DistanceToSegment(point, piece[i], piece[i + 1 < piece.size() ? i + 1 : i]));
    }
  }
  return nearest;
}

// Where the sun stands at a clock hour on a date of 2026, a day of the year from 1 January: the
// solar position (tested against the paper's example and PyEphem on its own) at the moment in UT
// that the clock shows with its offset, apart from the clock's own arithmetic.
struct SunOnChart {
  double altitude;
  double azimuth;  // the table's: from north, negative towards the east, in degrees
};

SunOnChart SunAtClock(double northLatitude, double longitude, double offsetHours, int dayOfYear,
                      double clockHour) {
  const double moment = JulianDayOfDate(2026, 1, dayOfYear) + (clockHour - offsetHours) / 24;
  const SolarPosition sun = ComputeSolarPosition(moment, SolarSite{northLatitude, longitude});
  return {sun.altitudeDegrees, TableAzimuthDegrees(sun.azimuthDegrees)};
}

// The line of each clock hour passes through the real sun of every date at that hour, and
// crosses each day curve of the export's charts, the real sun of the curve's dates, where the
// sun stands at that hour on them.
TEST(ClockHourLinesTest, PassThroughTheSunOfEveryDateAtTheirHour) {
  struct Case {
    float typedLatitude;
    double longitude;
    const char* zone;
    double offsetHours;  // all of 2026
  };
  for (const Case& c :
       {Case{34.6f, -58.38, "America/Argentina/Buenos_Aires", -3},
        Case{-19.43f, -99.13, "America/Mexico_City", -6}, Case{-51.5f, 0, "UTC", 0}}) {
    const ChartPass pass = ComputeChartPass(c.typedLatitude);
    const std::vector<DayCurveDates> curveDates = DatesOfDayCurves(2026, c.longitude);
    const SunPathTable dated = ComputeDatedSunPathTable(pass.values, curveDates);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      SCOPED_TRACE(std::string(c.zone) +
                   (kind == PrintedChartKind::orthographic ? " orthographic" : " rect"));
      const ChartGeometry geometry = MakeChartGeometry(kind, MakeSite(c.typedLatitude), Paper::a4);
      const std::vector<PageHourLine> lines =
          ClockLines(geometry, c.typedLatitude, ClockOf(c.longitude, c.zone, 2026));
      const std::vector<PageCurve> dayCurves =
          DayCurvesOnPage(geometry, dated, pass.values.radToDeg).curves;
      ASSERT_FALSE(lines.empty());
      for (const PageHourLine& line : lines) {
        EXPECT_TRUE(line.clockTime);
        for (int day = 1; day <= 365; day += 4) {
          const SunOnChart sun =
              SunAtClock(-c.typedLatitude, c.longitude, c.offsetHours, day, line.hour);
          if (sun.altitude < 0.5) continue;  // near the horizon the line may be cut
          const PagePoint point = SkyToPage(geometry, sun.altitude, sun.azimuth);
          EXPECT_LT(DistanceToCurve(point, line.pieces), 0.05) << line.hour << "h day " << day;
        }
        // The dates of day curves 1, 4, ..., 19.
        for (int i = 0; i < 7; ++i) {
          const DayCurveDates& dates = curveDates[3 * i];
          for (const std::optional<YearDate>& date : {std::optional(dates.first), dates.second}) {
            if (!date) continue;
            const int day = static_cast<int>(UnixDayOf(*date) - UnixDayOf({2026, 1, 1})) + 1;
            const SunOnChart sun =
                SunAtClock(-c.typedLatitude, c.longitude, c.offsetHours, day, line.hour);
            // Within half a millimetre: the curve takes the mean of its two dates' declinations,
            // up to 0.1° from each, and high in the sky its steps of a quarter hour cut the
            // corner of its turn on the rectangular chart.
            if (sun.altitude < 2 || sun.altitude > 80) continue;
            const PagePoint point = SkyToPage(geometry, sun.altitude, sun.azimuth);
            EXPECT_LT(DistanceToCurve(point, dayCurves[i]), 0.5 * 72 / 25.4)
                << line.hour << "h " << date->month << "-" << date->day;
          }
        }
      }
    }
  }
}

const PageHourLine* LineOf(const std::vector<PageHourLine>& lines, int hour) {
  for (const PageHourLine& line : lines) {
    if (line.hour == hour) return &line;
  }
  return nullptr;
}

TEST(ClockHourLinesTest, CloseOnThemselvesOrAreCutWhereTheClockJumps) {
  const float latitude = -40.42f;  // Madrid
  const ChartGeometry geometry =
      MakeChartGeometry(PrintedChartKind::orthographic, MakeSite(latitude), Paper::a4);
  // Without summer time, the noon hours are one closed figure through every date.
  const std::vector<PageHourLine> fixed =
      ClockLines(geometry, latitude, ClockOf(-3.70, "UTC+1", 2026));
  const PageHourLine* thirteen = LineOf(fixed, 13);
  ASSERT_TRUE(thirteen);
  ASSERT_EQ(thirteen->pieces.size(), 1u);
  EXPECT_EQ(thirteen->pieces[0].size(), 366u);
  EXPECT_EQ(thirteen->pieces[0].front().x, thirteen->pieces[0].back().x);
  EXPECT_EQ(thirteen->pieces[0].front().y, thirteen->pieces[0].back().y);
  // With it, the summer's dates (29 March to 24 October, 210 of them) are a line of their own,
  // after the winter's, which joins across the new year: 365 points in all, none joined across
  // a jump, each with its own hour figure, the summer's dashed.
  const std::vector<PageHourLine> madrid =
      ClockLines(geometry, latitude, ClockOf(-3.70, "Europe/Madrid", 2026));
  const PageHourLine* fourteen = LineOf(madrid, 14);
  ASSERT_TRUE(fourteen);
  ASSERT_EQ(fourteen->pieces.size(), 1u);
  EXPECT_FALSE(fourteen->otherOffset);
  EXPECT_EQ(fourteen->pieces[0].size(), 155u);  // 25 October to 28 March
  ASSERT_LT(fourteen - madrid.data() + 1, static_cast<std::ptrdiff_t>(madrid.size()));
  const PageHourLine& summer = fourteen[1];
  EXPECT_EQ(summer.hour, 14);
  EXPECT_TRUE(summer.otherOffset);
  ASSERT_EQ(summer.pieces.size(), 1u);
  EXPECT_EQ(summer.pieces[0].size(), 210u);
  // A leap year has a point more.
  const std::vector<PageHourLine> leap =
      ClockLines(geometry, latitude, ClockOf(-3.70, "UTC+1", 2024));
  EXPECT_EQ(LineOf(leap, 13)->pieces[0].size(), 367u);
}

TEST(ClockHourLinesTest, LeaveOutTheHoursWithoutSun) {
  const float latitude = 34.6f;
  const ChartGeometry geometry =
      MakeChartGeometry(PrintedChartKind::rectangular, MakeSite(latitude), Paper::a4);
  const std::vector<PageHourLine> lines =
      ClockLines(geometry, latitude, ClockOf(-58.38, "America/Argentina/Buenos_Aires", 2026));
  // The sun rises after 05:40 and sets before 20:10 by Buenos Aires's clock all year.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().hour, 6);
  EXPECT_EQ(lines.back().hour, 20);
  EXPECT_EQ(lines.size(), 15u);
  // At the pole in the northern summer the sun is up at every hour.
  const ChartGeometry poleGeometry =
      MakeChartGeometry(PrintedChartKind::orthographic, MakeSite(-90), Paper::a4);
  EXPECT_EQ(ClockLines(poleGeometry, -90, ClockOf(0, "UTC", 2026)).size(), 24u);
}

}  // namespace
}  // namespace korumba
