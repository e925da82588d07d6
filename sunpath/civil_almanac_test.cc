#include "sunpath/civil_almanac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korumba {
namespace {

// A skyline level with the horizon hides the sun as the flat one does: its first and last sun
// are the sunrise and sunset, found the other way, by watching the sun minute by minute.
TEST(CivilAlmanacTest, ALevelSkylineIsTheHorizon) {
  const SolarSite madrid{40.4168, -3.7038};
  const std::optional<TimeZone> zone = TimeZone::Named("Europe/Madrid", 2026);
  const std::vector<AlmanacDay> flat = ComputeAlmanac(madrid, Skyline(), 2026, &*zone);
  const std::vector<AlmanacDay> level = ComputeAlmanac(madrid, Skyline({{0, 0}}), 2026, &*zone);
  ASSERT_EQ(flat.size(), 365u);
  ASSERT_EQ(level.size(), 365u);
  for (size_t i = 0; i < flat.size(); i += 7) {
    EXPECT_NEAR(*level[i].firstSun, *flat[i].sunrise, 0.1 / 3600) << IsoDateText(flat[i].date);
    EXPECT_NEAR(*level[i].lastSun, *flat[i].sunset, 0.1 / 3600) << IsoDateText(flat[i].date);
    EXPECT_NEAR(level[i].sunHours, flat[i].dayLength, 0.2 / 3600) << IsoDateText(flat[i].date);
  }
}

}  // namespace
}  // namespace korumba
