#include "sunpath/window_sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "base/angles.h"
#include "sunpath/civil_almanac.h"
#include "sunpath/dated_sun.h"
#include "sunpath/sun_over_skyline.h"

namespace korumba {
namespace {

// The sun of a date of 2026 at a site, in true solar time.
class DateOfSun {
 public:
  DateOfSun(float typedLatitude, int dayOfYear)
      : sun_(typedLatitude, std::nullopt, SunAroundDay(JulianDayOfDate(2026, 1, dayOfYear))) {}
  const DatedSun& Sun() const { return sun_; }
  // The hours, looked at every 5 seconds, during which the sun's upper edge shows over the
  // horizon but its apparent centre does not, in front of a façade facing bearing.
  double HoursOfUpperEdgeAlone(double bearing) const {
    constexpr double step = 5.0 / 3600;
    double hours = 0;
    for (double hour = step / 2; hour < 24; hour += step) {
      const SolarPosition sun = sun_.Locate(hour);
      const bool inFront = std::cos((sun.azimuthDegrees - bearing) * std::numbers::pi / 180) > 0;
      if (inFront && sun.altitudeDegrees <= 0 && sun.trueAltitudeDegrees > riseAltitudeDegrees) {
        hours += step;
      }
    }
    return hours;
  }

 private:
  DatedSun sun_;
};

// The window looked at every 10 seconds: its hours of sun and of full shade, and the first and
// last look of sun.
struct LookedAt {
  double lit = 0;
  double shaded = 0;
  std::optional<double> first;
  std::optional<double> last;
};

LookedAt LookEveryTenSeconds(const DatedSun& sun, const Skyline& skyline, const Facade& facade) {
  constexpr double step = 10.0 / 3600;
  LookedAt looked;
  for (double hour = step / 2; hour < 24; hour += step) {
    const SolarPosition position = sun.Locate(hour);
    if (!ShowsOverSkyline(skyline, position.trueAltitudeDegrees, position.azimuthDegrees)) continue;
    const ShadowAngles angles =
        ShadowAnglesOf(facade.bearing, {position.altitudeDegrees, position.azimuthDegrees});
    if (!InFrontOfFacade(angles)) continue;
    if (ShadedByDevices(facade, angles)) {
      looked.shaded += step;
      continue;
    }
    looked.lit += step;
    if (!looked.first) looked.first = hour;
    looked.last = hour;
  }
  return looked;
}

TEST(WindowSunTest, DevicesAtTheirLimitsShadeAllOrNothing) {
  const std::optional<double> none;
  for (float latitude : {-40.0f, 34.5f, -69.7f, 0.0f}) {
    for (int day : {20, 172, 265, 355}) {
      const DateOfSun date(latitude, day);
      for (double bearing : {0.0, 100.0, 180.0, 290.0}) {
        const WindowSun bare = ComputeWindowSun(date.Sun(), Skyline(), {bearing, none, none, none});
        EXPECT_EQ(bare.shadedHours, 0);
        // Devices of 90 shade nothing in front of the façade.
        const WindowSun open = ComputeWindowSun(date.Sun(), Skyline(), {bearing, 90, 90, 90});
        EXPECT_NEAR(open.sunHours, bare.sunHours, 1e-3) << latitude << " " << day << " " << bearing;
        EXPECT_NEAR(open.shadedHours, 0, 1e-3);
        // Fins of 0 shade every sun off the normal: the window gets no sun, and all of it is
        // shade.
        const WindowSun shut = ComputeWindowSun(date.Sun(), Skyline(), {bearing, none, 0, 0});
        EXPECT_NEAR(shut.sunHours, 0, 1e-3) << latitude << " " << day << " " << bearing;
        EXPECT_NEAR(shut.shadedHours, bare.sunHours, 1e-3);
        EXPECT_FALSE(shut.firstSunHour.has_value());
        // An overhang of 0 shades every sun whose centre is above the horizon: only the minutes
        // when its upper edge shows and its centre does not are left.
        const WindowSun eaves = ComputeWindowSun(date.Sun(), Skyline(), {bearing, 0, none, none});
        EXPECT_NEAR(eaves.sunHours, date.HoursOfUpperEdgeAlone(bearing), 0.01);
        EXPECT_NEAR(eaves.sunHours + eaves.shadedHours, bare.sunHours, 1e-3);
      }
    }
  }
}

TEST(WindowSunTest, EachDeviceTakesItsOwnSideOfTheDay) {
  // A northern window to the south at the equinox: the sun crosses the normal at noon, the
  // left fin (to the east, seen from inside) takes the morning and the right one the afternoon.
  const DateOfSun date(-45.0f, 80);
  const std::optional<double> none;
  const WindowSun left = ComputeWindowSun(date.Sun(), Skyline(), {180, none, 0, none});
  const WindowSun right = ComputeWindowSun(date.Sun(), Skyline(), {180, none, none, 0});
  ASSERT_TRUE(left.firstSunHour && right.lastSunHour);
  EXPECT_NEAR(*left.firstSunHour, 12, 0.05);
  EXPECT_NEAR(*right.lastSunHour, 12, 0.05);
  EXPECT_NEAR(left.sunHours + right.sunHours, left.sunHours + left.shadedHours, 0.05);
  EXPECT_NEAR(left.sunHours, right.sunHours, 0.1);
}

// Sites, façades, devices, skylines and dates drawn at random (the same every run), each against
// the window looked at every 10 seconds.
TEST(WindowSunTest, AgreesWithTheWindowLookedAtEveryTenSecondsAnywhere) {
  std::mt19937 random(2027);
  std::uniform_real_distribution<double> share(0, 1);
  for (int trial = 0; trial < 100; ++trial) {
    const float latitude = static_cast<float>(-85 + 170 * share(random));
    Facade facade{360 * share(random), std::nullopt, std::nullopt, std::nullopt};
    if (share(random) < 0.7) facade.overhang = 90 * share(random);
    if (share(random) < 0.6) facade.leftFin = 90 * share(random);
    if (share(random) < 0.6) facade.rightFin = 90 * share(random);
    Skyline skyline;
    if (share(random) < 0.3) {
      skyline = Skyline({{10, 30 * share(random)},
                         {100, 30 * share(random)},
                         {200, 30 * share(random)},
                         {300, 30 * share(random)}});
    }
    const DateOfSun date(latitude, 1 + static_cast<int>(364 * share(random)));
    const WindowSun window = ComputeWindowSun(date.Sun(), skyline, facade);
    const LookedAt looked = LookEveryTenSeconds(date.Sun(), skyline, facade);
    const double lit = looked.lit;
    const double shaded = looked.shaded;
    EXPECT_NEAR(window.sunHours, lit, 0.01) << "trial " << trial << " at " << latitude;
    EXPECT_NEAR(window.shadedHours, shaded, 0.01) << "trial " << trial << " at " << latitude;
  }
}

// The window where the sun's daily circle could mislead a closed form: a façade facing the pole,
// lit only early and late; the midnight sun; the pole and its neighbour, where the sun's height
// changes only with its declination (at the pole on the day it rises); the sun through the
// zenith; at the equator on the equinox, a façade whose plane holds the sun's whole circle, the
// real sun crossing it as its declination does; devices at their limits; and skylines level and
// drawn.
TEST(WindowSunTest, AgreesWithTheWindowLookedAtEveryTenSecondsWhereTheCircleIsHard) {
  struct Case {
    float typedLatitude;  // positive for the south, as the program takes it
    int dayOfYear;
    Facade facade;
    Skyline skyline;
  };
  const std::optional<double> none;
  const Skyline hills({{10, 4}, {80, 14}, {150, 6}, {230, 22}, {300, 3}});
  const Case cases[] = {
      {-52.0f, 172, {0, 30, none, none}, Skyline()},
      {40.0f, 355, {180, none, 20, 20}, Skyline()},
      {-78.0f, 172, {0, 20, none, none}, Skyline()},
      {-78.0f, 172, {135, none, 45, 10}, hills},
      {-89.9f, 100, {120, 40, 30, 30}, Skyline()},
      {-90.0f, 172, {0, 10, none, none}, Skyline()},
      {-90.0f, 79, {60, none, none, none}, Skyline()},
      {89.99f, 265, {200, 5, none, none}, Skyline()},
      {-10.0f, 105, {90, 30, 0, none}, Skyline()},
      {0.0f, 79, {0, none, none, none}, Skyline()},
      {0.0f, 79, {180, 30, 40, none}, Skyline()},
      {-10.0f, 105, {270, 90, 90, 90}, Skyline()},
      {23.4f, 355, {180, 0, none, none}, Skyline()},
      {-40.0f, 80, {100, 50, 15, 70}, Skyline({{0, 12}})},
      {34.5f, 20, {0, 45, 20, 20}, hills},
      {-65.0f, 355, {180, 60, 20, 20}, Skyline()},
  };
  for (const Case& c : cases) {
    const DateOfSun date(c.typedLatitude, c.dayOfYear);
    const WindowSun window = ComputeWindowSun(date.Sun(), c.skyline, c.facade);
    const LookedAt looked = LookEveryTenSeconds(date.Sun(), c.skyline, c.facade);
    const std::string where =
        std::to_string(c.typedLatitude) + " on day " + std::to_string(c.dayOfYear);
    EXPECT_NEAR(window.sunHours, looked.lit, 0.01) << where;
    EXPECT_NEAR(window.shadedHours, looked.shaded, 0.01) << where;
    // A window lit at midnight has its first sun after the midnight's stretch.
    if (looked.first && looked.first > 0.01) {
      ASSERT_TRUE(window.firstSunHour) << where;
      EXPECT_NEAR(*window.firstSunHour, *looked.first, 1.0 / 60) << where;
    }
    if (looked.last && looked.last < 23.99) {
      ASSERT_TRUE(window.lastSunHour) << where;
      EXPECT_NEAR(*window.lastSunHour, *looked.last, 1.0 / 60) << where;
    }
  }
}

// On a window facing the sun as it comes out over the skyline, or as it goes behind it, without
// devices, the first and last sun are the almanac's over the same skyline, within the 2 seconds
// that the almanac's clock, its equation of time in whole seconds, and the window's half second
// leave between them.
TEST(WindowSunTest, FirstAndLastSunAreTheAlmanacsOverTheSameSkyline) {
  const SunOverDays year = SunOfAlmanacYear(2026);
  const Skyline hills({{10, 4}, {80, 9}, {150, 6}, {230, 11}, {300, 3}});
  const std::optional<double> none;
  int compared = 0;
  for (const double northLatitude : {40.4168, -34.6, 60.2, -12.0}) {
    for (const Skyline& skyline : {Skyline(), hills}) {
      const std::vector<AlmanacDay> almanac =
          ComputeAlmanac({northLatitude, 0}, skyline, 2026, nullptr, year);
      for (const int dayOfYear : {20, 100, 172, 265, 330}) {
        const AlmanacDay& day = almanac[dayOfYear - 1];
        ASSERT_EQ(day.date, DateInYear(2026, dayOfYear));
        const DatedSun sun(static_cast<float>(-northLatitude), std::nullopt,
                           year.Around(UnixDayOf(day.date)));
        const auto inFront = [&](double hour, double facadeBearing) {
          return std::cos((sun.Locate(hour).azimuthDegrees - facadeBearing) * degree) > 0.1;
        };
        const std::string where = std::to_string(northLatitude) + " on day " +
                                  std::to_string(dayOfYear) + " behind " +
                                  std::to_string(skyline.points().size()) + " points";
        if (day.firstSun && inFront(*day.firstSun, 90)) {
          const WindowSun east = ComputeWindowSun(sun, skyline, {90, none, none, none});
          ASSERT_TRUE(east.firstSunHour) << where;
          EXPECT_NEAR(*east.firstSunHour, *day.firstSun, 2.0 / 3600) << where;
          ++compared;
        }
        if (day.lastSun && inFront(*day.lastSun, 270)) {
          const WindowSun west = ComputeWindowSun(sun, skyline, {270, none, none, none});
          ASSERT_TRUE(west.lastSunHour) << where;
          EXPECT_NEAR(*west.lastSunHour, *day.lastSun, 2.0 / 3600) << where;
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 60);
}

}  // namespace
}  // namespace korumba
