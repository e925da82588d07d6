#include "image/png_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/support/png_decode.h"

namespace korumba {
namespace {

// Something like the polar chart's frame: a large circle, a scale and ticks all round, so that
// every byte position of a row and pixels on all four edges are exercised.
GraphicsScreen ChartLikeScreen() {
  GraphicsScreen screen;
  screen.SetWorldWindow(-140, -105, 140, 105);
  screen.DrawCircle(0, 0, 90);
  screen.DrawLine(0, 0, 0, 90);
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const double angle = degrees * 0.0174533;
    screen.DrawLine(0, 0, 150 * std::cos(angle), 150 * std::sin(angle));
  }
  screen.DrawLine(-140, 105, 140, 105);
  screen.DrawLine(-140, -105, 140, -105);
  return screen;
}

TEST(PngImageTest, DecodesToTheScreenPixelForPixel) {
  for (const GraphicsScreen& screen : {GraphicsScreen(), ChartLikeScreen()}) {
    const DecodedImage image = DecodePng(EncodePng(screen));
    EXPECT_EQ(screenWidth, image.width);
    EXPECT_EQ(screenHeight, image.height);
    EXPECT_EQ(screen.pixels(), image.pixels);
  }
}

TEST(PngImageTest, AnImageOfAnySizeDecodesToItsPixels) {
  // Widths that end a row inside a byte, and the sizes a window's fit gives.
  for (auto [width, height] : {std::pair{13, 7}, {1, 1}, {9, 2}, {488, 366}, {1280, 960}}) {
    OneBitImage image = OneBitImage::Black(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = (i * 7919) % 11 < 3;
    const DecodedImage decoded = DecodePng(EncodePng(image));
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.pixels, image.pixels) << width << "x" << height;
  }
}

TEST(PngImageTest, AChartCompressesToAFewKilobytes) {
  EXPECT_LT(EncodePng(ChartLikeScreen()).size(), 16'000u);
}

TEST(PngImageTest, AnImageWithoutPixelsHasNoPng) {
  for (auto [width, height] : {std::pair{0, 0}, {0, 5}, {5, 0}}) {
    EXPECT_THROW((void)EncodePng(OneBitImage::Black(width, height)), std::invalid_argument);
  }
}

TEST(PngImageTest, DecodingGarbageThrows) {
  EXPECT_THROW(DecodePng("not a PNG at all"), std::runtime_error);
}

}  // namespace
}  // namespace korumba
