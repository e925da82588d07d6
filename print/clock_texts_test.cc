#include "print/clock_texts.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(ClockTextsTest, LongitudeWithADecimalCommaAndItsSide) {
  EXPECT_EQ(LongitudeText(-58.38), "Longitud 58,38\u00b0 O");
  EXPECT_EQ(LongitudeText(15.6), "Longitud 15,6\u00b0 E");
  EXPECT_EQ(LongitudeText(0), "Longitud 0\u00b0");
  EXPECT_EQ(LongitudeText(-180), "Longitud 180\u00b0 O");
}

TEST(ClockTextsTest, TheSitesTimeNamesTheZoneAndItsOffsetsOfTheYear) {
  const auto clockOf = [](double longitude, const char* zone, int year) {
    return ClockYear{{longitude, *TimeZone::Named(zone)}, year};
  };
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "America/Argentina/Buenos_Aires", 2026)),
            "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123)");
  EXPECT_EQ(ClockTimeText(clockOf(-3.7, "Europe/Madrid", 2026)),
            "hora oficial de Europe/Madrid (UTC+1 y UTC+2 en verano)");
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "America/Argentina/Buenos_Aires", 2008)),
            "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123 y UTC\u22122 en verano)");
  EXPECT_EQ(ClockTimeText(clockOf(77.2, "UTC+5:30", 2026)), "hora oficial UTC+5:30");
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "UTC-03", 2026)), "hora oficial UTC-03");
}

}  // namespace
}  // namespace korumba
