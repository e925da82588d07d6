/*
 * Checks the calendar arithmetic beneath the site's clock: year lengths, dates from days of the
 * year, and day counts from 1970.
 */
#include "sunpath/site_clock.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(SiteClockTest, CountsTheDaysOfLeapAndCommonYears) {
  EXPECT_EQ(DaysInYear(2026), 365);
  EXPECT_EQ(DaysInYear(2024), 366);
  // 1900 and 2100 divide by 100 but not by 400, so they have no leap day.
  EXPECT_EQ(DaysInYear(1900), 365);
  EXPECT_EQ(DaysInYear(2000), 366);
  EXPECT_EQ(DaysInYear(2100), 365);
  // Day 60 less January's 31 leaves 29, which fits February only in a leap year.
  EXPECT_EQ(DateInYear(2024, 60), (YearDate{2024, 2, 29}));
  EXPECT_EQ(DateInYear(2026, 60), (YearDate{2026, 3, 1}));
  EXPECT_EQ(DateInYear(2024, 366), (YearDate{2024, 12, 31}));
  EXPECT_EQ(DateInYear(2026, 1), (YearDate{2026, 1, 1}));
  EXPECT_EQ(IsoDateText({1900, 3, 9}), "1900-03-09");
  // Days from 1970-01-01 as the C library's timegm counts them, and back, every day from 1899 to
  // 2201.
  EXPECT_EQ(UnixDayOf({1970, 1, 1}), 0);
  EXPECT_EQ(UnixDayOf({2026, 1, 1}), 20454);
  EXPECT_EQ(UnixDayOf({1900, 1, 1}), -25567);
  EXPECT_EQ(UnixDayOf({2200, 12, 31}), 84370);
  for (long day = UnixDayOf({1899, 1, 1}); day <= UnixDayOf({2201, 12, 31}); ++day) {
    ASSERT_EQ(UnixDayOf(DateOfUnixDay(day)), day);
  }
}

}  // namespace
}  // namespace korumba
