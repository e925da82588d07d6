#include "sunpath/time_zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace korumba {
namespace {

// The offsets that Python's zoneinfo gives from the system's database at these moments, worked
// out apart from the program (zdump -v says the same).
TEST(TimeZoneTest, GivesTheDatabasesOffsets) {
  struct Case {
    const char* zone;
    std::int64_t unixSeconds;
    int offset;
  };
  for (const Case& c : {
           Case{"America/Argentina/Buenos_Aires", 1782907200, -10800},  // 2026-07-01 12:00 UTC
           Case{"America/Argentina/Buenos_Aires", 1199102400, -7200},   // 2007-12-31, summer
           Case{"Europe/Madrid", 1768478400, 3600},                     // 2026-01-15
           Case{"Europe/Madrid", 1784116800, 7200},                     // 2026-07-15
           Case{"Europe/Madrid", -946728000, 0},                        // 1940-01-01
           Case{"Europe/Madrid", 5695963200, 7200},                     // 2150-07-01
           Case{"Europe/Madrid", 5680324800, 3600},                     // 2150-01-01
           Case{"America/Santiago", 1768478400, -10800},                // 2026-01-15
           Case{"America/Santiago", 1784116800, -14400},                // 2026-07-15
           Case{"Asia/Kathmandu", 1772323200, 20700},                   // 2026-03-01 00:00
           Case{"Asia/Kathmandu", 315532800, 19800},                    // 1980-01-01
           Case{"Australia/Lord_Howe", 1767225600, 39600},              // 2026-01-01
           Case{"Australia/Lord_Howe", 1782864000, 37800},              // 2026-07-01
           Case{"America/Mexico_City", 1782907200, -21600},             // 2026-07-01
           Case{"America/Mexico_City", 1625140800, -18000},             // 2021-07-01
       }) {
    const std::optional<TimeZone> zone = TimeZone::Named(c.zone);
    ASSERT_TRUE(zone) << c.zone;
    EXPECT_EQ(zone->OffsetAt(c.unixSeconds), c.offset) << c.zone << " " << c.unixSeconds;
    EXPECT_EQ(zone->Name(), c.zone);
    EXPECT_FALSE(zone->IsFixed());
  }
}

TEST(TimeZoneTest, ChangesToSummerTimeAtTheDatabasesSecond) {
  // Madrid: 2026-03-29 00:59:59 UTC is 01:59:59 CET, a second later 03:00:00 CEST.
  const std::optional<TimeZone> madrid = TimeZone::Named("Europe/Madrid");
  ASSERT_TRUE(madrid);
  EXPECT_EQ(madrid->OffsetAt(1774746000 - 1), 3600);
  EXPECT_EQ(madrid->OffsetAt(1774746000), 7200);
}

TEST(TimeZoneTest, ReadsFixedOffsetsAsPeopleWriteThem) {
  struct Case {
    const char* name;
    int offset;
  };
  for (const Case& c :
       {Case{"UTC", 0}, Case{"UTC-3", -10800}, Case{"UTC+3", 10800}, Case{"UTC+5:30", 19800},
        Case{"UTC+05:45", 20700}, Case{"UTC-09:30", -34200}, Case{"UTC+14", 50400},
        Case{"UTC-14", -50400}, Case{"UTC-0", 0}}) {
    const std::optional<TimeZone> zone = TimeZone::Named(c.name);
    ASSERT_TRUE(zone) << c.name;
    EXPECT_TRUE(zone->IsFixed());
    EXPECT_EQ(zone->OffsetAt(0), c.offset) << c.name;
    EXPECT_EQ(zone->OffsetAt(1784116800), c.offset) << c.name;
  }
}

TEST(TimeZoneTest, RefusesWhatIsNeitherAnOffsetNorAZone) {
  for (const char* name : {"",
                           "UTC+",
                           "UTC3",
                           "UTC+5:3",
                           "UTC+5:60",
                           "UTC+15",
                           "UTC+14:30",
                           "UTC+005",
                           "UTC+5:30x",
                           "UTC-3:",
                           "utc-3",
                           "GMT+25",
                           "Mars/Olympus_Mons",
                           "America/Buenos Aires",
                           "/etc/passwd",
                           "../zoneinfo/Europe/Madrid",
                           "Europe/../Europe/Madrid",
                           "Europe//Madrid",
                           "Europe/",
                           "zone.tab",
                           "Europe/Madrid\n"}) {
    EXPECT_FALSE(TimeZone::Named(name)) << name;
  }
}

TEST(TimeZoneTest, FindsTheDatabase) { EXPECT_TRUE(TimeZone::DatabaseInstalled()); }

TEST(TimeZoneTest, NamesOffsets) {
  EXPECT_EQ(OffsetName(0, true), "UTC");
  EXPECT_EQ(OffsetName(-10800, true), "UTC\u22123");
  EXPECT_EQ(OffsetName(-10800, false), "UTC-3");
  EXPECT_EQ(OffsetName(7200, true), "UTC+2");
  EXPECT_EQ(OffsetName(19800, false), "UTC+5:30");
  EXPECT_EQ(OffsetName(-34200, false), "UTC-9:30");
  EXPECT_EQ(OffsetClockText(-10800), "-03:00");
  EXPECT_EQ(OffsetClockText(7200), "+02:00");
  EXPECT_EQ(OffsetClockText(20700), "+05:45");
  EXPECT_EQ(OffsetClockText(0), "+00:00");
}

TEST(TimeZoneTest, KnowsTheYear) {
  const int year = CurrentLocalYear();
  EXPECT_GE(year, 2024);
  EXPECT_LE(year, 2200);
}

}  // namespace
}  // namespace korumba
