#include "image/sixel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/chart_screen.h"
#include "tests/support/terminal_images.h"

namespace korumba {
namespace {

OneBitImage RandomImage(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  OneBitImage image = OneBitImage::Black(width, height);
  for (std::uint8_t& pixel : image.pixels) pixel = random() % 5 == 0;
  return image;
}

OneBitImage Filled(int width, int height, std::uint8_t colour) {
  OneBitImage image = OneBitImage::Black(width, height);
  std::fill(image.pixels.begin(), image.pixels.end(), colour);
  return image;
}

// Decodes the encoding of image and checks that it is that image, every pixel painted.
void ExpectRoundTrip(const OneBitImage& image, const std::string& name) {
  const DecodedSixel decoded = DecodeSixel(EncodeSixel(image));
  EXPECT_EQ(decoded.parameters, "0;1;0") << name;
  EXPECT_EQ(decoded.image.width, image.width) << name;
  EXPECT_EQ(decoded.image.height, image.height) << name;
  EXPECT_TRUE(decoded.image == image) << name << " differs";
  EXPECT_EQ(decoded.unpainted, 0) << name;
  // The string goes down no further than its last band: a terminal would move the cursor below.
  EXPECT_EQ(decoded.bands, (image.height + 5) / 6) << name;
}

TEST(SixelTest, DecodesToTheImagePixelForPixelWithEveryPixelPainted) {
  struct Case {
    std::string name;
    OneBitImage image;
  };
  const Case cases[] = {
      {"random 7x13", RandomImage(7, 13, 1)},  // a last band of one row
      {"random 61x12", RandomImage(61, 12, 2)},
      {"random 200x17", RandomImage(200, 17, 3)},
      {"black", Filled(30, 18, 0)},
      {"white", Filled(30, 20, 1)},
      {"one pixel", OneBitImage::Black(1, 1)},
      {"orthographic chart", ImageOfScreen(DrawChart(Chart::orthographic, 34.5f).graphics())},
      {"rectangular chart", ImageOfScreen(DrawChart(Chart::rectangular, -34.5f).graphics())},
  };
  for (const Case& c : cases) ExpectRoundTrip(c.image, c.name);
}

TEST(SixelTest, FramesTheImageWithRasterAttributesAndBothColours) {
  OneBitImage image = OneBitImage::Black(12, 7);
  image.pixels[0] = 1;
  const std::string sixel = EncodeSixel(image);
  EXPECT_EQ(sixel.rfind("\x1bP0;1;0q\"1;1;12;7#0;2;0;0;0#1;2;100;100;100", 0), 0u) << sixel;
  EXPECT_TRUE(sixel.ends_with("\x1b\\"));
}

TEST(SixelTest, RunsAreShortenedAndDarkBandsCostLittle) {
  // A black band is one run of black; a white line across adds one run of white.
  EXPECT_EQ(EncodeSixel(OneBitImage::Black(640, 6)),
            "\x1bP0;1;0q\"1;1;640;6#0;2;0;0;0#1;2;100;100;100#0!640~\x1b\\");
  OneBitImage line = OneBitImage::Black(640, 6);
  std::fill_n(line.pixels.begin(), 640, 1);
  EXPECT_EQ(EncodeSixel(line),
            "\x1bP0;1;0q\"1;1;640;6#0;2;0;0;0#1;2;100;100;100#0!640}$#1!640@\x1b\\");
  // Three equal columns are as short written out.
  OneBitImage short_run = OneBitImage::Black(3, 1);
  EXPECT_EQ(EncodeSixel(short_run), "\x1bP0;1;0q\"1;1;3;1#0;2;0;0;0#1;2;100;100;100#0@@@\x1b\\");
}

TEST(SixelTest, AChartFitsIn32Kilobytes) {
  for (Chart chart : {Chart::orthographic, Chart::rectangular}) {
    const std::string sixel = EncodeSixel(ImageOfScreen(DrawChart(chart, 34.5f).graphics()));
    EXPECT_LE(sixel.size(), 32u * 1024) << static_cast<int>(chart);
  }
}

}  // namespace
}  // namespace korumba
