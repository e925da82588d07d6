/*
 * Builds kitty commands from chart screens and from seeded noise, splits them back into keys and
 * payloads, and compares both with what was asked for. Decoding the joined payloads to an image
 * tests the PNG, the base64 and the chunking in one round trip. The other tests look at the keys,
 * the chunk limits, the total size and the delete command.
 */
#include "image/kitty.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/chart_screen.h"
#include "tests/support/terminal_images.h"

namespace korumba {
namespace {

using Keys = std::map<std::string, std::string>;

// The same seed gives the same pixels on each run, so a failure can be repeated.
OneBitImage RandomImage(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  OneBitImage image = OneBitImage::Black(width, height);
  for (std::uint8_t& pixel : image.pixels) pixel = random() % 2;
  return image;
}

TEST(KittyTest, TheChunksCarryThePngOfTheImagePixelForPixel) {
  struct Case {
    std::string name;
    OneBitImage image;
  };
  const Case cases[] = {
      {"orthographic chart", ImageOfScreen(DrawChart(Chart::orthographic, 34.5f).graphics())},
      {"rectangular chart", ImageOfScreen(DrawChart(Chart::rectangular, 60.0f).graphics())},
      // Noise does not compress: a transmission of many chunks.
      {"random 301x203", RandomImage(301, 203, 5)},
      {"one pixel", OneBitImage::Black(1, 1)},
  };
  for (const Case& c : cases) {
    const std::vector<KittyCommand> commands =
        KittyCommandsIn(KittyShowImage(c.image, 7, {61, 23}));
    // Stops here when nothing was sent, before the decoder is handed an empty list.
    ASSERT_FALSE(commands.empty()) << c.name;
    EXPECT_TRUE(KittyImage(commands) == c.image) << c.name;
  }
}

TEST(KittyTest, TheFirstCommandSaysWhatAndWhereAndTheLastEndsIt) {
  // 301x203 is 61,103 random bits, at least about 7,600 bytes however packed and over 10,000
  // characters in base64, so three chunks of 4096 or more: a first, a middle and a last.
  const OneBitImage image = RandomImage(301, 203, 6);
  const std::vector<KittyCommand> commands = KittyCommandsIn(KittyShowImage(image, 7, {61, 23}));
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[0].keys, (Keys{{"a", "T"},
                                    {"f", "100"},
                                    {"i", "7"},
                                    {"q", "2"},
                                    {"c", "61"},
                                    {"r", "23"},
                                    {"C", "1"},
                                    {"m", "1"}}));
  for (size_t i = 1; i < commands.size(); ++i) {
    const std::string more = i + 1 < commands.size() ? "1" : "0";
    EXPECT_EQ(commands[i].keys, (Keys{{"q", "2"}, {"m", more}})) << i;
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_LE(commands[i].payload.size(), static_cast<size_t>(kittyChunkSize)) << i;
    // Every chunk but the last is whole base64 groups, as the terminal decodes them one by one.
    if (i + 1 < commands.size()) {
      // Four base64 characters carry three bytes, so kittyChunkSize must stay a multiple of 4.
      EXPECT_EQ(commands[i].payload.size() % 4, 0u) << i;
    }
  }
}

TEST(KittyTest, ASmallImageIsOneCommand) {
  const std::vector<KittyCommand> commands =
      KittyCommandsIn(KittyShowImage(OneBitImage::Black(4, 3), 1, {1, 1}));
  // The only command is first and last at once: it carries the full keys and m=0.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].keys.at("m"), "0");
  EXPECT_EQ(commands[0].keys.at("a"), "T");
}

// The limit counts the escapes and keys as well as the base64.
TEST(KittyTest, AChartFitsIn12Kilobytes) {
  for (Chart chart : {Chart::orthographic, Chart::rectangular}) {
    const OneBitImage image = ImageOfScreen(DrawChart(chart, 34.5f).graphics());
    EXPECT_LE(KittyShowImage(image, kittyPictureId, {80, 30}).size(), 12u * 1024)
        << static_cast<int>(chart);
  }
}

TEST(KittyTest, DeletingFreesTheImageQuietly) {
  // With no payload, no ';' follows the keys.
  EXPECT_EQ(KittyDeleteImage(1), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\");
  const std::vector<KittyCommand> commands = KittyCommandsIn(KittyDeleteImage(42));
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].keys, (Keys{{"a", "d"}, {"d", "I"}, {"i", "42"}, {"q", "2"}}));
}

}  // namespace
}  // namespace korumba
