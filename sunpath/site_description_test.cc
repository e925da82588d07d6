/*
 * Builds sites from latitudes on both sides of 0 and checks the members derived from each.
 */
#include "sunpath/site_description.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(SiteTest, OnlyANorthernSiteFacesSouth) {
  // A northern latitude is typed negative; -0.01 shows that only 0 itself counts as the equator,
  // which faces north as the southern sites do.
  const struct {
    float latitude;
    Hemisphere hemisphere;
    PanoramaFacing facing;
  } cases[] = {{-34.5f, Hemisphere::north, PanoramaFacing::south},
               {-0.01f, Hemisphere::north, PanoramaFacing::south},
               {0, Hemisphere::equator, PanoramaFacing::north},
               {10, Hemisphere::south, PanoramaFacing::north},
               {90, Hemisphere::south, PanoramaFacing::north}};
  for (const auto& c : cases) {
    const Site site = MakeSite(c.latitude);
    EXPECT_EQ(site.hemisphere, c.hemisphere) << c.latitude;
    EXPECT_EQ(site.facing, c.facing) << c.latitude;
    EXPECT_EQ(site.latitudeDegrees, c.latitude);
    EXPECT_EQ(site.values.latitude, MakePassValues(c.latitude).latitude) << c.latitude;
  }
}

}  // namespace
}  // namespace korumba
