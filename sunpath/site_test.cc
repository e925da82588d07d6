#include "sunpath/site.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sunpath/pass_values.h"
#include "sunpath/solar_geometry.h"

namespace korumba {
namespace {

constexpr double pi = 3.14159265358979323846;

// The declination of Cooper's formula, in degrees, for a day of the year.
double DeclinationDegrees(double dayNumber) {
  return 23.45 * std::sin((dayNumber + 284) / 365 * 2 * pi);
}

TEST(SiteTest, HemisphereFollowsTheTypedSign) {
  EXPECT_EQ(Hemisphere::south, HemisphereOf(34.5f));
  EXPECT_EQ(Hemisphere::south, HemisphereOf(1e-6f));
  EXPECT_EQ(Hemisphere::north, HemisphereOf(-34.5f));
  EXPECT_EQ(Hemisphere::north, HemisphereOf(-90));
  EXPECT_EQ(Hemisphere::equator, HemisphereOf(0));
  EXPECT_EQ(Hemisphere::equator, HemisphereOf(-0.0f));
}

// The date at the site is the one whose true sky the table holds: at the true latitude (typed
// positive for the south, so its opposite in the usual sign) and the declination of the site's
// day, the noon sun stands at 90 - |latitude - declination| degrees, as the table says.
TEST(SiteTest, SiteDateIsTheDayWhoseNoonAltitudeTheTableHolds) {
  for (float typed : {34.5f, -34.5f, 10.0f, -10.0f, 0.0f, 50.0f, -60.0f}) {
    const PassValues values = MakePassValues(typed);
    for (int d = 1; d <= 19; ++d) {
      const SunDay day = ComputeSunDay(values, static_cast<float>(d));
      const SunPosition noon = ComputeSunPosition(values, day, ComputeSunHour(values, 12));
      const double tableNoon = noon.altitude * values.radToDeg;
      if (tableNoon > 87) continue;  // stored as 90
      const double trueLatitude = -typed;
      const double siteNoon =
          90 - std::fabs(trueLatitude - DeclinationDegrees(SiteDayNumber(static_cast<float>(d))));
      EXPECT_NEAR(tableNoon, siteNoon, 0.01) << "latitude " << typed << " day index " << d;
    }
  }
}

TEST(SiteTest, SiteDatesOfTheSolsticesAndTheEquinox) {
  struct Case {
    int dayIndex;
    double siteDayNumber;
    CalendarDate date;
  };
  const Case cases[] = {
      {1, 353.5, {12, 20}},   // the table's 171 is December at the site
      {10, 81.02, {3, 22}},   // 263.52 + 182.5 - 365
      {19, 173.54, {6, 23}},  // 356.04 + 182.5 - 365
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.siteDayNumber, SiteDayNumber(static_cast<float>(c.dayIndex)), 1e-4) << c.dayIndex;
    EXPECT_EQ(c.date, CalendarDateOf(SiteDayNumber(static_cast<float>(c.dayIndex)))) << c.dayIndex;
  }
  EXPECT_EQ(171.0f, TableDayNumber(1));
  EXPECT_EQ(356.04f, TableDayNumber(19));
}

TEST(SiteTest, SameCurveDayHasTheSameDeclination) {
  for (int d = 1; d <= 19; ++d) {
    const double day = SiteDayNumber(static_cast<float>(d));
    const double other = SameCurveDayNumber(day);
    EXPECT_NEAR(DeclinationDegrees(day), DeclinationDegrees(other), 1e-9) << d;
    EXPECT_GE(other, 0.5);
    EXPECT_LT(other, 365.5);
  }
  // The solstices of the formula are their own pair; an equinox pairs with the other one.
  EXPECT_NEAR(172.25, SameCurveDayNumber(172.25), 1e-9);
  EXPECT_NEAR(354.75, SameCurveDayNumber(354.75), 1e-9);
  EXPECT_NEAR(263.5, SameCurveDayNumber(81), 1e-9);
  EXPECT_NEAR(81, SameCurveDayNumber(263.5), 1e-9);
}

// Each date of the chart but the solstices' has a partner on the other side of a solstice, and
// the partners of day indices d and 20 - d lie on either side of the same dates.
TEST(SiteTest, SameCurveDateIsNoneOnlyAtTheSolstices) {
  EXPECT_EQ(std::nullopt, SameCurveDate(1));
  EXPECT_EQ(std::nullopt, SameCurveDate(19));
  for (int d = 2; d <= 18; ++d) {
    const std::optional<CalendarDate> other = SameCurveDate(static_cast<float>(d));
    ASSERT_TRUE(other.has_value()) << d;
    EXPECT_EQ(CalendarDateOf(SameCurveDayNumber(SiteDayNumber(static_cast<float>(d)))), *other);
    EXPECT_NE(CalendarDateOf(SiteDayNumber(static_cast<float>(d))), *other) << d;
  }
  // The equinox of day index 10 (22 March at the site) pairs with September.
  EXPECT_EQ(9, SameCurveDate(10)->month);
}

TEST(SiteTest, CalendarDatesAtTheEndsOfMonthsAndOfTheYear) {
  struct Case {
    double dayNumber;
    const char* monthDay;
    const char* spanish;
  };
  const Case cases[] = {
      {1, "01-01", "1 ene"},     {0.5, "01-01", "1 ene"},      {1.49, "01-01", "1 ene"},
      {31, "01-31", "31 ene"},   {32, "02-01", "1 feb"},       {59, "02-28", "28 feb"},
      {60, "03-01", "1 mar"},    {142, "05-22", "22 may"},     {202, "07-21", "21 jul"},
      {334, "11-30", "30 nov"},  {365, "12-31", "31 dic"},     {365.49, "12-31", "31 dic"},
      {365.5, "01-01", "1 ene"}, {366, "01-01", "1 ene"},      {0, "12-31", "31 dic"},
      {-1, "12-30", "30 dic"},   {730 + 60, "03-01", "1 mar"},
  };
  for (const Case& c : cases) {
    const CalendarDate date = CalendarDateOf(c.dayNumber);
    EXPECT_EQ(c.monthDay, MonthDayText(date)) << c.dayNumber;
    EXPECT_EQ(c.spanish, SpanishDateText(date)) << c.dayNumber;
  }
}

TEST(SiteTest, CompassBearingOfTableAzimuths) {
  const float radToDeg = MakePassValues(0).radToDeg;
  struct Case {
    float azimuthDegrees;
    double bearing;
  };
  const Case cases[] = {{0, 0}, {-90, 90}, {-180, 180}, {90, 270}, {-45, 45}, {135, 225}};
  for (const Case& c : cases) {
    const float azimuth = static_cast<float>(c.azimuthDegrees / radToDeg);
    EXPECT_NEAR(c.bearing, CompassBearing(azimuth, radToDeg), 1e-4) << c.azimuthDegrees;
    EXPECT_EQ(c.bearing, CompassBearingOfDegrees(c.azimuthDegrees)) << c.azimuthDegrees;
    EXPECT_NEAR(c.azimuthDegrees, TableAzimuthDegrees(c.bearing), 1e-9) << c.bearing;
  }
  EXPECT_FALSE(std::signbit(CompassBearing(-0.0f, radToDeg)));
  // The smallest positive azimuth is just west of north, not 360.
  const double justWest = CompassBearing(1e-45f, radToDeg);
  EXPECT_LT(justWest, 360);
  EXPECT_LT(CompassBearingOfDegrees(1e-300), 360);
  EXPECT_GE(justWest, 0);
  EXPECT_EQ(-180, TableAzimuthDegrees(180));
  EXPECT_EQ(0, TableAzimuthDegrees(360));
  EXPECT_EQ(90, TableAzimuthDegrees(-90));
  EXPECT_FALSE(std::signbit(TableAzimuthDegrees(0)));
}

}  // namespace
}  // namespace korumba
