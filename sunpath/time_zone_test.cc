/*
 * Compares zones that the C library samples from the installed tzdata with offsets written here as
 * constants, so a machine without /usr/share/zoneinfo fails. The usual path is to name a zone for
 * a year, assert that there is one, and ask it for moments inside that year's window, since others
 * raise a Fault. TZ, TZDIR and the C library's current zone are shared by the whole process: the
 * tests that change them do so through a scoped setting that restores them. Small databases built
 * in temporary folders stand in for the system's where a file must be missing or damaged.
 */
#include "sunpath/time_zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/fault.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// The offsets that Python's zoneinfo gives from the system's database at these moments, worked
// out apart from the program (zdump -v says the same).
TEST(TimeZoneTest, GivesTheDatabasesOffsets) {
  struct Case {
    const char* zone;
    int year;
    std::int64_t unixSeconds;
    int offset;
  };
  for (const Case& c : {
           // The year must fit the moment, because a zone holds only its year and a week on either
           // side. Offsets are in seconds, east positive: Kathmandu's 5:45 is 5 * 3600 + 45 * 60 =
           // 20700.
           Case{"America/Argentina/Buenos_Aires", 2026, 1782907200, -10800},  // 07-01 12:00 UTC
           Case{"America/Argentina/Buenos_Aires", 2007, 1199102400, -7200},   // 12-31, summer
           Case{"Europe/Madrid", 2026, 1768478400, 3600},                     // 01-15
           Case{"Europe/Madrid", 2026, 1784116800, 7200},                     // 07-15
           Case{"Europe/Madrid", 1940, -946728000, 0},                        // 01-01
           Case{"Europe/Madrid", 2150, 5695963200, 7200},                     // 07-01
           Case{"Europe/Madrid", 2150, 5680324800, 3600},                     // 01-01
           Case{"America/Santiago", 2026, 1768478400, -10800},                // 01-15
           Case{"America/Santiago", 2026, 1784116800, -14400},                // 07-15
           Case{"Asia/Kathmandu", 2026, 1772323200, 20700},                   // 03-01 00:00
           Case{"Asia/Kathmandu", 1980, 315532800, 19800},                    // 01-01
           Case{"Australia/Lord_Howe", 2026, 1767225600, 39600},              // 01-01
           Case{"Australia/Lord_Howe", 2026, 1782864000, 37800},              // 07-01
           Case{"America/Mexico_City", 2026, 1782907200, -21600},             // 07-01
           Case{"America/Mexico_City", 2021, 1625140800, -18000},             // 07-01
       }) {
    const std::optional<TimeZone> zone = TimeZone::Named(c.zone, c.year);
    // An assertion that fails leaves the whole test here, so the empty optional is never
    // dereferenced below and the cases after it do not run.
    ASSERT_TRUE(zone) << c.zone;
    EXPECT_EQ(zone->OffsetAt(c.unixSeconds), c.offset) << c.zone << " " << c.unixSeconds;
    EXPECT_EQ(zone->Name(), c.zone);
    EXPECT_FALSE(zone->IsFixed());
  }
}

TEST(TimeZoneTest, ChangesToSummerTimeAtTheDatabasesSecond) {
  // Madrid: 2026-03-29 00:59:59 UTC is 01:59:59 CET, a second later 03:00:00 CEST.
  const std::optional<TimeZone> madrid = TimeZone::Named("Europe/Madrid", 2026);
  ASSERT_TRUE(madrid);
  // The change lies between the samples of 00:00 and 06:00 UTC, so only the halving in
  // FirstSecondOfChange can place it. Asking on both sides of the second also fixes the lookup: a
  // moment equal to a change already has the new offset.
  EXPECT_EQ(madrid->OffsetAt(1774746000 - 1), 3600);
  EXPECT_EQ(madrid->OffsetAt(1774746000), 7200);
}

TEST(TimeZoneTest, HoldsTheWeekOnEitherSideOfItsYearAndNoMore) {
  // Santiago keeps summer time across the new year: 2025-12-25 and 2027-01-07 12:00 UTC.
  const std::optional<TimeZone> santiago = TimeZone::Named("America/Santiago", 2026);
  ASSERT_TRUE(santiago);
  EXPECT_EQ(santiago->OffsetAt(1766664000), -10800);
  EXPECT_EQ(santiago->OffsetAt(1799323200), -10800);
  // 2025-12-24 23:59:59 and 2027-01-08 00:00:01 UTC are outside what it holds.
  EXPECT_THROW(santiago->OffsetAt(1766620799), Fault);
  // The last moment held is 1798761600 (2027-01-01) + 7 * 86400 = 1799366400, which is itself
  // inside; this is the first second beyond it.
  EXPECT_THROW(santiago->OffsetAt(1799366401), Fault);
  // A fixed offset holds every moment.
  EXPECT_EQ(TimeZone::Named("UTC-3", 2026)->OffsetAt(-5364662400), -10800);  // 1800-01-01
}

TEST(TimeZoneTest, ReadsFixedOffsetsAsPeopleWriteThem) {
  struct Case {
    const char* name;
    int offset;
  };
  // The sign covers hours and minutes together: "UTC-09:30" is -(9 * 3600 + 30 * 60) = -34200, not
  // -9 hours plus 30 minutes. Fourteen hours is the largest offset accepted, and only with no
  // minutes.
  for (const Case& c :
       {Case{"UTC", 0}, Case{"UTC-3", -10800}, Case{"UTC+3", 10800}, Case{"UTC+5:30", 19800},
        Case{"UTC+05:45", 20700}, Case{"UTC-09:30", -34200}, Case{"UTC+14", 50400},
        Case{"UTC-14", -50400}, Case{"UTC-0", 0}, Case{"UTC\u22123", -10800},
        Case{"UTC\u22125:30", -19800}}) {
    const std::optional<TimeZone> zone = TimeZone::Named(c.name, 2026);
    ASSERT_TRUE(zone) << c.name;
    EXPECT_TRUE(zone->IsFixed());
    EXPECT_EQ(zone->OffsetAt(0), c.offset) << c.name;
    // A second moment, decades after the first, since a fixed offset has no changes to look up.
    EXPECT_EQ(zone->OffsetAt(1784116800), c.offset) << c.name;
  }
}

TEST(TimeZoneTest, RefusesWhatIsNeitherAnOffsetNorAZone) {
  // The names fail at different steps. "UTC+005" gives up two digits, and the "5" left over is not
  // a colon; as a database name its shape is allowed, so it fails only for want of a file.
  // "UTC+5:60" and "zone.tab" hold characters that no database name may have, so no file is looked
  // for.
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
                           "Europe/Madrid\n",
                           "UTC\u2212",
                           "UTC\u20133"}) {
    EXPECT_FALSE(TimeZone::Named(name, 2026)) << name;
    // For a well-shaped name without a file, this reason also depends on Etc/UTC being found;
    // otherwise the answer would be that there is no database.
    EXPECT_EQ(TimeZone::WhyRefused(name).reason, TimeZone::RefusalReason::unknown) << name;
  }
  // The database's files of no place: the C library would read them as zones.
  for (const char* name : {"localtime", "posixrules", "Factory", "posix/Factory"}) {
    // Only the last part of the name is compared, hence "posix/Factory". The refusal comes before
    // any file is looked for, so it does not matter whether this machine has these files.
    EXPECT_FALSE(TimeZone::Named(name, 2026)) << name;
    EXPECT_EQ(TimeZone::WhyRefused(name).reason, TimeZone::RefusalReason::notAPlace) << name;
  }
}

TEST(TimeZoneTest, FindsTheDatabase) { EXPECT_TRUE(TimeZone::DatabaseInstalled()); }

// Sets an environment variable for a test, or unsets it for none, and puts it back as it was.
class EnvironmentSetting {
 public:
  // The old value is copied before Set runs, because setenv may invalidate the pointer that getenv
  // gave. No lock is taken, so use this only while no other thread reads the environment or the
  // zone.
  EnvironmentSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    Set(value);
  }
  ~EnvironmentSetting() { Set(previous_); }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
    // Changing TZ alone need not reach localtime_r; tzset makes the C library take up the new
    // value.
    tzset();
  }

  // Kept as a pointer, not copied: the text must outlive this object, as a literal does.
  const char* name_;
  // None means that the variable was unset, which is restored by unsetting it, not by an empty
  // value.
  std::optional<std::string> previous_;
};

// The offset of the process's own zone at unixSeconds, as the C library gives it.
long ProcessOffsetAt(std::time_t unixSeconds) {
  std::tm local;
  // Uses the zone the C library has loaded, so it can show a zone left behind even where TZ itself
  // reads correctly.
  localtime_r(&unixSeconds, &local);
  return local.tm_gmtoff;
}

TEST(TimeZoneTest, KnowsAZoneByItsFileInTheFolderThatTzdirNames) {
  // A database of one zone, Madrid's file under a name of its own.
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder.PathOf("Site"));
  std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Madrid", folder.PathOf("Site/Clock"));
  // A folder where a zone's file would be: the name is well shaped and the path exists, but it is
  // not a regular file.
  std::filesystem::create_directories(folder.PathOf("Europe/Madrid"));
  std::ofstream(folder.PathOf("leapseconds")) << "Leap\t1972\tJun\t30\t23:59:60\t+\tS\n";
  // Declared after the folder so that it is destroyed first: TZDIR is put back before the folder's
  // own destructor runs.
  const EnvironmentSetting database("TZDIR", folder.path());
  const std::optional<TimeZone> site = TimeZone::Named("Site/Clock", 2026);
  ASSERT_TRUE(site);
  EXPECT_EQ(site->OffsetAt(1768478400), 3600);  // 2026-01-15
  EXPECT_EQ(site->OffsetAt(1784116800), 7200);  // 2026-07-15
  // A folder is no zone, nor is a text file beside the zones, nor a name that the database lacks,
  // and with no Etc/UTC the database is not installed; the fixed offsets need none.
  EXPECT_FALSE(TimeZone::Named("Europe/Madrid", 2026));
  EXPECT_FALSE(TimeZone::Named("leapseconds", 2026));
  EXPECT_FALSE(TimeZone::Named("America/Santiago", 2026));
  EXPECT_FALSE(TimeZone::DatabaseInstalled());
  EXPECT_EQ(TimeZone::WhyRefused("America/Santiago").reason,
            TimeZone::RefusalReason::noDatabaseInTzdir);
  EXPECT_EQ(TimeZone::WhyRefused("America/Santiago").path, folder.path());
  EXPECT_TRUE(TimeZone::Named("UTC+5:30", 2026));
}

TEST(TimeZoneTest, RefusesAFileThatBeginsAsAZoneAndThenHoldsGarbage) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder.PathOf("Site"));
  // Both files start with the four bytes that DatabaseHolds checks, so only the look at tzname
  // after tzset can refuse them.
  std::ofstream(folder.PathOf("Site/Garbage"), std::ios::binary) << "TZif2 and then no zone";
  std::ofstream(folder.PathOf("Site/Short"), std::ios::binary) << "TZif";
  std::filesystem::copy_file("/usr/share/zoneinfo/Etc/UTC", folder.PathOf("Site/Utc"));
  const EnvironmentSetting database("TZDIR", folder.path());
  for (const char* name : {"Site/Garbage", "Site/Short"}) {
    EXPECT_FALSE(TimeZone::Named(name, 2026)) << name;
    const TimeZone::Refusal refusal = TimeZone::WhyRefused(name);
    // WhyRefused goes by those four bytes and does not load the file, so its answer has meaning
    // only for a name that Named refuses.
    EXPECT_EQ(refusal.reason, TimeZone::RefusalReason::unreadableFile) << name;
    EXPECT_EQ(refusal.path, folder.PathOf(name));
  }
  // A good file of UTC is UTC, though the C library falls back on UTC for the garbage too.
  ASSERT_TRUE(TimeZone::Named("Site/Utc", 2026));
  EXPECT_EQ(TimeZone::Named("Site/Utc", 2026)->OffsetAt(1784116800), 0);
}

TEST(TimeZoneTest, AnEmptyTzdirIsTheSystemsFolderAsTheCLibraryTakesIt) {
  // Taken literally, an empty folder would make the zone's path relative to the working directory.
  const EnvironmentSetting database("TZDIR", "");
  ASSERT_TRUE(TimeZone::Named("Europe/Madrid", 2026));
  EXPECT_EQ(TimeZone::Named("Europe/Madrid", 2026)->OffsetAt(1784116800), 7200);
}

TEST(TimeZoneTest, PutsBackTheProcesssZoneAsItWas) {
  const std::int64_t july = 1784116800;  // 2026-07-15 12:00 UTC
  {
    const EnvironmentSetting zone("TZ", ":America/Santiago");
    ASSERT_TRUE(TimeZone::Named("Europe/Madrid", 2026));
    EXPECT_STREQ(std::getenv("TZ"), ":America/Santiago");
    // Santiago's July offset differs from Madrid's 7200, so this fails if TZ was restored without
    // a tzset after it.
    EXPECT_EQ(ProcessOffsetAt(july), -14400);
  }
  {
    const EnvironmentSetting zone("TZ", std::nullopt);
    // Measured rather than written down, as the system's zone differs between machines.
    const long systemOffset = ProcessOffsetAt(july);
    ASSERT_TRUE(TimeZone::Named("Asia/Kathmandu", 2026));
    // Unset and empty are different: unset means the system's zone, empty means UTC.
    EXPECT_EQ(std::getenv("TZ"), nullptr);
    EXPECT_EQ(ProcessOffsetAt(july), systemOffset);
  }
}

TEST(TimeZoneTest, ZonesNamedInManyThreadsAtOnceKeepTheirOwnOffsets) {
  // Each thread names Madrid or Santiago over and over and reads its summer and its winter.
  struct Expected {
    const char* zone;
    int january;  // at 2026-01-15 12:00 UTC
    int july;     // at 2026-07-15 12:00 UTC
  };
  const Expected zones[] = {{"Europe/Madrid", 3600, 7200}, {"America/Santiago", -10800, -14400}};
  constexpr int threadCount = 8;
  // One count per thread, so no two threads write to the same element and no lock is needed;
  // vector<bool> would pack neighbours into shared bytes.
  std::vector<int> wrong(threadCount, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    // The thread's number is captured by value because the loop goes on changing it; the rest is
    // by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      // Even threads take Madrid and odd ones Santiago, so that a TZ set by one thread while
      // another samples would give visibly wrong offsets.
      const Expected& expected = zones[t % 2];
      for (int round = 0; round < 20; ++round) {
        const std::optional<TimeZone> zone = TimeZone::Named(expected.zone, 2026);
        if (!zone || zone->OffsetAt(1768478400) != expected.january ||
            zone->OffsetAt(1784116800) != expected.july) {
          ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(threadCount, 0));
}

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
  // Buenos Aires's mean time of Córdoba in 1900, and an offset of whole minutes and seconds.
  EXPECT_EQ(OffsetName(-15408, true), "UTC\u22124:16:48");
  // 3605 seconds are 60 whole minutes and 5 seconds, so hours 1 and minutes 0. The zero minutes
  // must be written when seconds follow, or "UTC+1:05" would read as five minutes.
  EXPECT_EQ(OffsetName(3605, false), "UTC+1:00:05");
  // The parts are taken from the magnitude: 15408 = 256 * 60 + 48 and 256 = 4 * 60 + 16. This form
  // pads the hour to two digits, which OffsetName does not.
  EXPECT_EQ(OffsetClockText(-15408), "-04:16:48");
}

// The kind of time the database marks (zdump -v: isdst and the abbreviation).
TEST(TimeZoneTest, TellsSummerTimeAndLocalMeanTime) {
  struct Case {
    const char* zone;
    int year;
    std::int64_t unixSeconds;
    ZoneTime time;
  };
  for (const Case& c : {
           Case{"Europe/Madrid", 2026, 1784116800, {7200, true, false}},   // 07-15, CEST
           Case{"Europe/Madrid", 2026, 1768478400, {3600, false, false}},  // 01-15, CET
           Case{"Europe/Dublin", 2026, 1768478400, {0, true, false}},      // 01-15, GMT
           Case{"America/Argentina/Buenos_Aires",
                1894,
                -2385244800,
                {-14028, false, true}},  // 06-01
           Case{"America/Argentina/Buenos_Aires", 1900, -2208988800, {-15408, false, false}},
       }) {
    const std::optional<TimeZone> zone = TimeZone::Named(c.zone, c.year);
    ASSERT_TRUE(zone) << c.zone;
    EXPECT_EQ(zone->TimeAt(c.unixSeconds), c.time) << c.zone << " " << c.unixSeconds;
  }
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(TimeZone::Named("UTC+2", 2026)->TimeAt(0), (ZoneTime{7200, false, false}));
}

TEST(TimeZoneTest, KnowsTheYear) {
  const int year = CurrentLocalYear();
  // The C library counts years from 1900, so a result without that added would be far below this
  // bound.
  EXPECT_GE(year, 2024);
  EXPECT_LE(year, 2200);
}

}  // namespace
}  // namespace korumba
