/*
 * Checks the content of a print in memory through MakeScreenPrint, then what ScreenPrinter does
 * with real files in a temporary folder. The printer tests keep one printer for all their calls,
 * because the last print it remembers decides whether the next call writes, so the order of the
 * calls matters. PNG files are decoded before they are compared, so the tests depend on the pixels
 * and not on the encoder's bytes.
 */
#include "output/screen_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/chart_screen.h"
#include "tests/support/png_decode.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// getline adds no empty entry after a final newline, so 25 ended rows give 25 entries. A missing
// last newline would go unseen here, so the caller checks for it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ScreenPrintTest, TheTextScreenIsItsRowsInUtf8WithoutTrailingBlanks) {
  Display display;
  TextConsole& console = display.console();
  console.PrintLine("  Latitud ñ ═╗ ±");
  // Rows and columns count from 1, so row 20 is found in lines[19].
  console.MoveCursor(20, 1);
  console.PrintText("LATITUD ....:? ");
  // Column 80 would move the cursor on and scroll.
  console.MoveCursor(25, 79);
  console.PrintText("x");
  const ScreenPrint print = MakeScreenPrint(display);
  EXPECT_EQ(print.extension, "txt");
  ASSERT_TRUE(print.bytes.ends_with("\n"));
  const std::vector<std::string> lines = Lines(print.bytes);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "  Latitud ñ ═╗ ±");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[19], "LATITUD ....:?");
  // Only blanks after the last character go: the 78 before column 79 stay.
  EXPECT_EQ(lines[24], std::string(78, ' ') + "x");
}

TEST(ScreenPrintTest, TheGraphicsScreenIsItsExactPixelsAsPng) {
  const auto display = DrawChart(Chart::orthographic, 34.5f);
  const ScreenPrint print = MakeScreenPrint(display);
  EXPECT_EQ(print.extension, "png");
  const DecodedImage image = DecodePng(print.bytes);
  EXPECT_EQ(image.width, screenWidth);
  EXPECT_EQ(image.height, screenHeight);
  EXPECT_EQ(image.pixels, display.graphics().pixels());
}

TEST(ScreenPrintTest, EachPrintGetsTheNextFreeNameAndSaysIt) {
  TemporaryFolder folder;
  // Takes number 2 beforehand, so the second chart must step over it to 3 and leave its content
  // alone.
  folder.Write("korumba-2.png", "someone else's");
  const auto polar = DrawChart(Chart::orthographic, 34.5f);
  const auto rectangular = DrawChart(Chart::rectangular, 34.5f);
  Display text;
  text.console().PrintText("KORUMBA");
  ScreenPrinter printer(folder.path());
  EXPECT_EQ(printer.Print(polar), "Gráfico guardado en " + folder.PathOf("korumba-1.png"));
  EXPECT_EQ(printer.Print(rectangular), "Gráfico guardado en " + folder.PathOf("korumba-3.png"));
  // Numbers run apart for each extension: korumba-1.png does not keep the text from number 1.
  EXPECT_EQ(printer.Print(text), "Pantalla guardada en " + folder.PathOf("korumba-1.txt"));
  // The text has replaced the chart as the last print, so the same pixels are written again, under
  // 4 because 1 to 3 are taken.
  EXPECT_EQ(printer.Print(polar), "Gráfico guardado en " + folder.PathOf("korumba-4.png"));
  EXPECT_EQ(folder.Read("korumba-2.png"), "someone else's");
  EXPECT_EQ(DecodePng(folder.Read("korumba-4.png")).pixels,
            DecodePng(folder.Read("korumba-1.png")).pixels);
  EXPECT_EQ(DecodePng(folder.Read("korumba-3.png")).pixels, rectangular.graphics().pixels());
  EXPECT_EQ(Lines(folder.Read("korumba-1.txt")).at(0), "KORUMBA");
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"korumba-1.png", "korumba-2.png", "korumba-3.png",
                                   "korumba-4.png", "korumba-1.txt"}));
}

TEST(ScreenPrintTest, AnUnchangedScreenIsNotWrittenAgainWhileItsFileIsThere) {
  TemporaryFolder folder;
  const auto chart = DrawChart(Chart::rectangular, 34.5f);
  Display text;
  text.console().PrintText("KORUMBA");
  ScreenPrinter printer(folder.path());
  EXPECT_EQ(printer.Print(chart), "Gráfico guardado en " + folder.PathOf("korumba-1.png"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(printer.Print(chart), "Gráfico ya guardado en " + folder.PathOf("korumba-1.png"));
  }
  // The same screen drawn anew is the same print.
  EXPECT_EQ(printer.Print(DrawChart(Chart::rectangular, 34.5f)),
            "Gráfico ya guardado en " + folder.PathOf("korumba-1.png"));
  EXPECT_EQ(printer.Print(text), "Pantalla guardada en " + folder.PathOf("korumba-1.txt"));
  EXPECT_EQ(printer.Print(text), "Pantalla ya guardada en " + folder.PathOf("korumba-1.txt"));
  // Only the last print counts, and a file that is gone is written again.
  EXPECT_EQ(printer.Print(chart), "Gráfico guardado en " + folder.PathOf("korumba-2.png"));
  // The pixels still match the last print, but its file no longer exists, so Print writes; number
  // 2 is free again and gets reused.
  std::filesystem::remove(folder.PathOf("korumba-2.png"));
  EXPECT_EQ(printer.Print(chart), "Gráfico guardado en " + folder.PathOf("korumba-2.png"));
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"korumba-1.png", "korumba-2.png", "korumba-1.txt"}));
}

TEST(ScreenPrintTest, AFolderThatIsGoneGetsTheReasonInSpanish) {
  TemporaryFolder folder;
  const std::string gone = folder.PathOf("gone");
  Display text;
  ScreenPrinter printer(gone);
  EXPECT_EQ(printer.Print(text),
            "no se pudo escribir " + gone + "/korumba-1.txt: no existe el archivo o la carpeta");
  // A failed save leaves last_ unset, so the second call tries again and gives the same reason.
  EXPECT_EQ(printer.Print(text),
            "no se pudo escribir " + gone + "/korumba-1.txt: no existe el archivo o la carpeta");
}

}  // namespace
}  // namespace korumba
