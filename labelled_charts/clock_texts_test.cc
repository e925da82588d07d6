#include "labelled_charts/clock_texts.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(ClockTextsTest, TheSitesTimeNamesTheZoneAndItsOffsetsOfTheYear) {
  const auto clockOf = [](double longitude, const char* zone, int year) {
    return ClockYear{{longitude, *TimeZone::Named(zone, year)}, year};
  };
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "America/Argentina/Buenos_Aires", 2026)),
            "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123)");
  EXPECT_EQ(ClockTimeText(clockOf(-3.7, "Europe/Madrid", 2026)),
            "hora oficial de Europe/Madrid (UTC+1 y UTC+2 en verano)");
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "America/Argentina/Buenos_Aires", 2008)),
            "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123 y UTC\u22122 en verano)");
  // Santiago's summer is at both ends of the year; Caracas moved its clocks for good in May 2016.
  EXPECT_EQ(ClockTimeText(clockOf(-70.67, "America/Santiago", 2026)),
            "hora oficial de America/Santiago (UTC\u22124 y UTC\u22123 en verano)");
  EXPECT_EQ(ClockTimeText(clockOf(-66.9, "America/Caracas", 2016)),
            "hora oficial de America/Caracas (UTC\u22124:30 y UTC\u22124)");
  EXPECT_EQ(ClockTimeText(clockOf(77.2, "UTC+5:30", 2026)), "hora oficial UTC+5:30");
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "UTC-03", 2026)), "hora oficial UTC-03");
}

}  // namespace
}  // namespace korumba
