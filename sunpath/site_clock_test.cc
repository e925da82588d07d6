#include "sunpath/site_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace korumba {
namespace {

// The clock at longitude in zone, with the zone's offsets of year.
SiteClock ClockAt(double longitude, const char* zone, int year = 2026) {
  return {longitude, *TimeZone::Named(zone, year)};
}

// The earliest and the latest clock time of the solar noon over 2026, in hours.
struct NoonSpan {
  double earliest = 24;
  double latest = 0;
};

NoonSpan NoonSpanOf(const SiteClock& clock) {
  NoonSpan span;
  for (int day = 1; day <= DaysInYear(2026); ++day) {
    const double noon = ClockTimeOf(clock, DateInYear(2026, day), 12).hour;
    span.earliest = std::min(span.earliest, noon);
    span.latest = std::max(span.latest, noon);
  }
  return span;
}

double Hours(int hours, int minutes) { return hours + minutes / 60.0; }

// The spans that almanacs give: at Buenos Aires (58.4 W, UTC-3) the sun crosses the meridian
// between 12:37 and 13:08 by the clock, at Madrid (3.7 W, UTC+1 and UTC+2 in summer) between
// 12:58 and 14:21, at Mexico City (99.1 W, UTC-6 all year since 2022) between 12:20 and 12:51.
TEST(SiteClockTest, PutsTheSolarNoonWhereAlmanacsDo) {
  struct Case {
    double longitude;
    const char* zone;
    double earliest;
    double latest;
  };
  for (const Case& c : {Case{-58.38, "America/Argentina/Buenos_Aires", Hours(12, 37), Hours(13, 8)},
                        Case{-3.70, "Europe/Madrid", Hours(12, 58), Hours(14, 21)},
                        Case{-99.13, "America/Mexico_City", Hours(12, 20), Hours(12, 51)}}) {
    const NoonSpan span = NoonSpanOf(ClockAt(c.longitude, c.zone));
    EXPECT_NEAR(span.earliest, c.earliest, 1.0 / 60) << c.zone;
    EXPECT_NEAR(span.latest, c.latest, 1.0 / 60) << c.zone;
  }
}

TEST(SiteClockTest, FollowsTheChangeToSummerTime) {
  // Madrid changes at 01:00 UTC on 29 March 2026: the noon of that Sunday is an hour later by
  // the clock than Saturday's, less the equation of time's change from one day to the next.
  const SiteClock madrid = ClockAt(-3.70, "Europe/Madrid");
  const ClockReading saturday = ClockTimeOf(madrid, {2026, 3, 28}, 12);
  const ClockReading sunday = ClockTimeOf(madrid, {2026, 3, 29}, 12);
  EXPECT_EQ(saturday.offsetSeconds, 3600);
  EXPECT_EQ(sunday.offsetSeconds, 7200);
  EXPECT_NEAR(sunday.hour - saturday.hour, 1, 0.5 / 60);
  // The change itself, at 01:00 UTC: about 00:40 in solar time at 3.7 W (less 14.8 minutes of
  // longitude and 5.3 of the equation of time), so 00:35 is before it and 00:45 after.
  EXPECT_EQ(ClockTimeOf(madrid, {2026, 3, 29}, Hours(0, 35)).offsetSeconds, 3600);
  EXPECT_EQ(ClockTimeOf(madrid, {2026, 3, 29}, Hours(0, 45)).offsetSeconds, 7200);
}

TEST(SiteClockTest, ReadsFixedOffsetsAndTheLongitude) {
  // At longitude 0 with UTC, the clock differs from the sun by the equation of time alone.
  const ClockReading greenwich = ClockTimeOf(ClockAt(0, "UTC"), {2026, 11, 3}, 12);
  EXPECT_NEAR(greenwich.hour, 12 - 16.4 / 60, 0.2 / 60);
  EXPECT_EQ(greenwich.offsetSeconds, 0);
  // Fifteen degrees east is an hour earlier by the clock of the same zone.
  EXPECT_NEAR(ClockTimeOf(ClockAt(15, "UTC"), {2026, 11, 3}, 12).hour, greenwich.hour - 1, 1e-9);
  EXPECT_NEAR(ClockTimeOf(ClockAt(0, "UTC+5:30"), {2026, 11, 3}, 12).hour, greenwich.hour + 5.5,
              1e-9);
}

TEST(SiteClockTest, SolarTimeOfUndoesClockTimeOf) {
  const SiteClock santiago = ClockAt(-70.67, "America/Santiago");
  for (int day = 1; day <= 365; day += 7) {
    const YearDate date = DateInYear(2026, day);
    for (double solar : {0.5, 6.25, 12.0, 17.75, 23.5}) {
      const ClockReading clock = ClockTimeOf(santiago, date, solar);
      const SolarReading back = SolarTimeOf(santiago, date, clock.hour);
      EXPECT_NEAR(back.solarHour, solar, 1e-6) << day << " " << solar;
      EXPECT_EQ(back.offsetSeconds, clock.offsetSeconds) << day << " " << solar;
    }
  }
}

TEST(SiteClockTest, CountsTheDaysOfLeapAndCommonYears) {
  EXPECT_EQ(DaysInYear(2026), 365);
  EXPECT_EQ(DaysInYear(2024), 366);
  EXPECT_EQ(DaysInYear(1900), 365);
  EXPECT_EQ(DaysInYear(2000), 366);
  EXPECT_EQ(DaysInYear(2100), 365);
  EXPECT_EQ(DateInYear(2024, 60), (YearDate{2024, 2, 29}));
  EXPECT_EQ(DateInYear(2026, 60), (YearDate{2026, 3, 1}));
  EXPECT_EQ(DateInYear(2024, 366), (YearDate{2024, 12, 31}));
  EXPECT_EQ(DateInYear(2026, 1), (YearDate{2026, 1, 1}));
  EXPECT_EQ(IsoDateText({1900, 3, 9}), "1900-03-09");
  EXPECT_DOUBLE_EQ(SiteDayNumberOf({2026, 1, 1}), 1);
  EXPECT_DOUBLE_EQ(SiteDayNumberOf({2026, 12, 31}), 365);
  EXPECT_DOUBLE_EQ(SiteDayNumberOf({2026, 2, 14}), 45);
  EXPECT_NEAR(SiteDayNumberOf({2024, 12, 31}), 365.003, 0.001);
  EXPECT_NEAR(SiteDayNumberOf({2024, 3, 1}), 60.84, 0.01);
}

TEST(SiteClockTest, GivesTheOffsetsOfAYear) {
  EXPECT_EQ(OffsetsOfYear({ClockAt(-3.70, "Europe/Madrid"), 2026}), (std::vector<int>{3600, 7200}));
  EXPECT_EQ(OffsetsOfYear({ClockAt(-58.38, "America/Argentina/Buenos_Aires"), 2026}),
            std::vector<int>{-10800});
  // Buenos Aires kept summer time from December 2007 to March 2009.
  EXPECT_EQ(OffsetsOfYear({ClockAt(-58.38, "America/Argentina/Buenos_Aires", 2008), 2008}),
            (std::vector<int>{-10800, -7200}));
  EXPECT_EQ(OffsetsOfYear({ClockAt(77.2, "UTC+5:30"), 2026}), std::vector<int>{19800});
}

TEST(SiteClockTest, ReachesTheEndsOfItsYears) {
  // The first and last days of the years the clock is read for, across 1970 both ways.
  const SiteClock first = ClockAt(-3.70, "Europe/Madrid", firstClockYear);
  const SiteClock last = ClockAt(-3.70, "Europe/Madrid", lastClockYear);
  EXPECT_EQ(ClockTimeOf(first, {firstClockYear, 1, 1}, 12).offsetSeconds, -884);  // Madrid mean
  EXPECT_EQ(ClockTimeOf(last, {lastClockYear, 7, 1}, 12).offsetSeconds, 7200);
}

}  // namespace
}  // namespace korumba
