#include "labelled_charts/clock_texts.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

// The offsets of each zone in its year and the dates of their changes as zdump -v gives them
// from the system's database.
TEST(ClockTextsTest, TheSitesTimeNamesTheZoneAndEachOffsetWithItsDates) {
  const auto clockOf = [](double longitude, const char* zone, int year) {
    return ClockYear{{longitude, *TimeZone::Named(zone, year)}, year};
  };
  struct Case {
    double longitude;
    const char* zone;
    int year;
    const char* text;
  };
  const Case cases[] = {
      {-58.38, "America/Argentina/Buenos_Aires", 2026,
       "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123)"},
      {-3.7, "Europe/Madrid", 2026,
       "hora oficial de Europe/Madrid (UTC+1; UTC+2 en verano del 29 mar al 25 oct)"},
      {-58.38, "America/Argentina/Buenos_Aires", 2008,
       "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123; UTC\u22122 en verano del 1 "
       "ene al 15 mar y del 19 oct al 31 dic)"},
      // Santiago's summer is at both ends of the year; Caracas moved its clocks for good in May
      // 2016; Morocco keeps UTC in Ramadan and Ireland UTC in winter, both marked by the
      // database as its daylight saving time, but behind the time of the rest of the year.
      {-70.67, "America/Santiago", 2026,
       "hora oficial de America/Santiago (UTC\u22124; UTC\u22123 en verano del 1 ene al 4 abr y "
       "del 6 sep al 31 dic)"},
      {-66.9, "America/Caracas", 2016,
       "hora oficial de America/Caracas (UTC\u22124; UTC\u22124:30 del 1 ene al 1 may)"},
      {-7.6, "Africa/Casablanca", 2025,
       "hora oficial de Africa/Casablanca (UTC+1; UTC del 23 feb al 6 abr)"},
      {-6.26, "Europe/Dublin", 2026,
       "hora oficial de Europe/Dublin (UTC+1; UTC del 1 ene al 29 mar y del 25 oct al 31 dic)"},
      // Buenos Aires kept its own mean time until 03:53:48 UT on 31 October 1894, when Córdoba's
      // began, at 23:37 on the 30th by it.
      {-58.38, "America/Argentina/Buenos_Aires", 1900,
       "hora oficial de America/Argentina/Buenos_Aires (UTC\u22124:16:48)"},
      {-58.38, "America/Argentina/Buenos_Aires", 1894,
       "hora media local de America/Argentina/Buenos_Aires (UTC\u22123:53:48; "
       "UTC\u22124:16:48 del 30 oct al 31 dic)"},
      {77.2, "UTC+5:30", 2026, "hora oficial UTC+5:30"},
      {-58.38, "UTC-03", 2026, "hora oficial UTC-03"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockTimeText(clockOf(c.longitude, c.zone, c.year)), c.text) << c.zone << c.year;
  }
}

}  // namespace
}  // namespace korumba
