/*
 * Checks the phrase for zones with one offset in the year, with two, and with a fixed offset.
 */
#include "print/clock_texts.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(ClockTextsTest, TheSitesTimeNamesTheZoneAndItsOffsetsOfTheYear) {
  // The result of Named is dereferenced at once, so each zone given here must be one it can find.
  const auto clockOf = [](double longitude, const char* zone, int year) {
    return ClockYear{{longitude, *TimeZone::Named(zone, year)}, year};
  };
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "America/Argentina/Buenos_Aires", 2026)),
            "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123)");
  EXPECT_EQ(ClockTimeText(clockOf(-3.7, "Europe/Madrid", 2026)),
            "hora oficial de Europe/Madrid (UTC+1 y UTC+2 en verano)");
  // The same zone as in the first case: the year alone brings in the second offset.
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "America/Argentina/Buenos_Aires", 2008)),
            "hora oficial de America/Argentina/Buenos_Aires (UTC\u22123 y UTC\u22122 en verano)");
  // A fixed zone keeps its name as typed, hyphen included, with no list of offsets.
  EXPECT_EQ(ClockTimeText(clockOf(77.2, "UTC+5:30", 2026)), "hora oficial UTC+5:30");
  EXPECT_EQ(ClockTimeText(clockOf(-58.38, "UTC-03", 2026)), "hora oficial UTC-03");
}

}  // namespace
}  // namespace korumba
