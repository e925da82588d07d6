#include "sunpath/window_sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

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

}  // namespace
}  // namespace korumba
