/*
 * Paints a display into a frame, feeds the frame's bytes to a virtual terminal and checks the
 * cells, cursor and images that result, so that most checks are of what a user would see rather
 * than of the escape sequences used. The fixture holds one display; a test sets up its console or
 * graphics screen first and then builds frames for windows of chosen sizes. Expected positions of
 * pictures come from BrailleFit and PlacePicture, which the frame code calls too, while colours,
 * messages and some image sizes are written out as numbers. Comparing two frames byte for byte
 * shows that an option or a window size makes no difference.
 */
#include "terminal/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "image/braille.h"
#include "terminal/key_decoder.h"
#include "tests/support/terminal_images.h"
#include "tests/support/virtual_terminal.h"

namespace korumba {
namespace {

// The image strings of DrawPicture's bytes: after the cursor's move to the picture, up to the
// end of the last string, before the blanks that may follow it.
std::string ImageStrings(const std::string& picture) {
  // The first H is the final byte of the cursor move, as long as the picture begins with one: in
  // "\x1b[3;5H" it is at index 5, so the images start at 6. The 2 added to the end keeps the
  // closing ESC and backslash of the last string.
  const size_t start = picture.find('H') + 1;
  return picture.substr(start, picture.rfind("\x1b\\") + 2 - start);
}

// Each test gets a fresh fixture and so a fresh display_, but the cases looped over inside one
// test share it: colours, text and mode stay from one case to the next unless the loop sets them
// again.
class FrameTest : public ::testing::Test {
 protected:
  // The window after the frame of display_, which must do nothing that a frame may not.
  VirtualTerminal Frame(CellSize window, const FrameOptions& options = {}) {
    // The terminal gets the same cell size as the frame, so that both agree on how many cells an
    // image covers. It is new at each call; a test of what one frame leaves for the next has to
    // keep its own terminal.
    VirtualTerminal terminal(window, options.cellPixels);
    terminal.Apply(BuildFrame(display_, window, options));
    // An EXPECT rather than an ASSERT, because a fatal gtest assertion returns without a value and
    // does not compile in a function that returns one.
    EXPECT_EQ(terminal.problems(), std::vector<std::string>{});
    return terminal;
  }
  TextConsole& console() { return display_.console(); }

  Display display_;
};

TEST_F(FrameTest, PcColoursBecomeAnsiColours) {
  struct Case {
    int foreground, background;
    int ansiForeground, ansiBackground;
    bool blink;
  };
  // Bits 0 to 2 of a foreground choose the colour, bit 3 makes it bright and 16 or more blinks; a
  // background keeps three bits. So {20, 9} is 20 & 15 = 4, red, 31; 9 & 7 = 1, blue, 44; and it
  // blinks. {12, 4} is bright red, 90 + 1 = 91, on red, 41.
  const Case cases[] = {
      {15, 1, 97, 44, false},  // the title: bright white on blue
      {7, 0, 37, 40, false},  {0, 7, 30, 47, false},  {1, 4, 34, 41, false},
      {4, 1, 31, 44, false},  {2, 6, 32, 43, false},  {3, 5, 36, 45, false},
      {5, 3, 35, 46, false},  {6, 2, 33, 42, false},  {8, 0, 90, 40, false},
      {9, 0, 94, 40, false},  {10, 0, 92, 40, false}, {11, 0, 96, 40, false},
      {12, 0, 91, 40, false}, {13, 0, 95, 40, false}, {14, 0, 93, 40, false},
      {31, 1, 97, 44, true},  {7, 0, 37, 40, false},  {16, 0, 30, 40, true},
      {20, 9, 31, 44, true},  {12, 4, 91, 41, false},
  };
  // The cases print side by side on row 1, so case i lands in column i + 1. Neighbours differ in
  // one, two or three parts of the attribute, which also exercises the writer's skipping of
  // unchanged parts: a part wrongly skipped would show up as the colour of the cell before.
  for (const Case& c : cases) {
    console().SetColors(c.foreground, c.background, 0);
    console().PrintText("X");
  }
  VirtualTerminal terminal = Frame({80, 25});
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ScreenCell& cell = terminal.At(1, i + 1);
    const Case& c = cases[i];
    EXPECT_EQ(cell.text, "X");
    EXPECT_EQ(cell.foreground, c.ansiForeground) << c.foreground << " on " << c.background;
    EXPECT_EQ(cell.background, c.ansiBackground) << c.foreground << " on " << c.background;
    EXPECT_EQ(cell.blink, c.blink) << c.foreground << " on " << c.background;
  }
}

TEST_F(FrameTest, OneColourScreenCostsOneAttributeChange) {
  console().SetColors(15, 1, 0);
  console().HideKeyLine();
  console().Clear();
  console().PrintLine("KORUMBA");
  // At exactly 80 columns and 25 rows there is no border to paint, so the border's colour 0 costs
  // nothing. In a wider window the background would switch between 44 and 40 on every console row.
  VirtualTerminal terminal = Frame({80, 25});
  EXPECT_EQ(terminal.attributeChanges(), 1);
  EXPECT_EQ(terminal.At(1, 1).foreground, 97);
  EXPECT_EQ(terminal.At(25, 80).background, 44);
  // RowText covers the full width: 7 letters and 73 blanks make the 80 columns.
  EXPECT_EQ(terminal.RowText(1), "KORUMBA" + std::string(73, ' '));
}

TEST_F(FrameTest, CodePage437IsShownAsUtf8) {
  const std::string text = "Latitud (Ej: 34.5) ñáé° ═╗ ±";
  console().PrintText(text);
  // Both strings are UTF-8, so cutting the row at text.size() bytes compares the same characters,
  // though the text takes more bytes than columns.
  EXPECT_EQ(Frame({80, 25}).RowText(1).substr(0, text.size()), text);
}

TEST_F(FrameTest, BorderColourFillsTheRestOfALargerWindow) {
  struct Case {
    int border;
    int ansiBackground;
  };
  // Unlike a cell's background, the border keeps its brightness bit: 12 has bit 3 set, so it is
  // 100 + 1 = 101, where a cell with background 12 would get 41.
  for (const Case& c : {Case{1, 44}, Case{12, 101}, Case{0, 40}, Case{7, 47}}) {
    console().SetColors(14, 6, c.border);
    console().Clear();
    VirtualTerminal terminal = Frame({100, 30});
    // The points lie right of the console on its first and last rows, at the start of the first
    // row below it, and in the window's far corner, so both ways a border is painted are covered:
    // the rest of a console row and a whole row.
    for (auto [row, column] : {std::pair{1, 81}, {1, 100}, {25, 81}, {26, 1}, {30, 100}}) {
      EXPECT_EQ(terminal.At(row, column).background, c.ansiBackground)
          << "border " << c.border << " at " << row << "," << column;
      EXPECT_EQ(terminal.At(row, column).text, " ");
    }
    // The console's own last column and row 24 keep background 6, which is 40 + 3 = 43: the border
    // must not spill into the text.
    EXPECT_EQ(terminal.At(1, 80).background, 43);
    EXPECT_EQ(terminal.At(24, 1).background, 43);
  }
}

TEST_F(FrameTest, Row25IsShownOnlyWhereTheWindowHasIt) {
  console().MoveCursor(24, 1);
  console().PrintText("fila 24");
  console().MoveCursor(25, 1);
  console().PrintText("fila 25");
  // The 24-row terminal fails the test on any write to a 25th row.
  EXPECT_EQ(Frame({80, 24}).RowText(24).substr(0, 7), "fila 24");
  // Row 25 must stay at window row 25 in the taller window too, not move to its last row.
  EXPECT_EQ(Frame({80, 25}).RowText(25).substr(0, 7), "fila 25");
  EXPECT_EQ(Frame({81, 26}).RowText(25).substr(0, 7), "fila 25");
}

TEST_F(FrameTest, CursorIsShownOnlyWhileTheConsoleShowsIt) {
  console().MoveCursor(20, 35);
  console().SetCursorVisible(true);
  VirtualTerminal shown = Frame({80, 25});
  EXPECT_TRUE(shown.cursorVisible());
  EXPECT_EQ(shown.cursorRow(), 20);
  EXPECT_EQ(shown.cursorColumn(), 35);

  console().SetCursorVisible(false);
  EXPECT_FALSE(Frame({80, 25}).cursorVisible());

  // On row 25 of a window without it, there is no place to show it.
  console().MoveCursor(25, 3);
  console().SetCursorVisible(true);
  // The same console state shows a cursor in 25 rows and none in 24, so the second result comes
  // from the window's height and not from the console having hidden it.
  EXPECT_TRUE(Frame({80, 25}).cursorVisible());
  EXPECT_FALSE(Frame({80, 24}).cursorVisible());
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  // Without this return a blank row would pass npos to substr, which throws std::out_of_range.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number of blanks before and after a row's text, in characters.
std::pair<int, int> Margins(const VirtualTerminal& terminal, int row, int columns) {
  // Counts cells rather than bytes, so accented letters count once. On a blank row both counts
  // reach columns, so callers compare margins only on rows that have text.
  int left = 0, right = 0;
  while (left < columns && terminal.At(row, left + 1).text == " ") ++left;
  while (right < columns && terminal.At(row, columns - right).text == " ") ++right;
  return {left, right};
}

TEST_F(FrameTest, TooSmallWindowAsksForALargerOne) {
  console().PrintText("KORUMBA");
  // The first two windows miss the minimum by one column and by one row, so each direction is
  // checked alone. The narrowest, 12 columns, still holds the longest word, \"continuar.\" with 10
  // characters; a narrower one could cut a word, and joining the lines again would put a blank
  // inside it.
  for (CellSize window :
       {CellSize{79, 24}, CellSize{80, 23}, CellSize{60, 20}, CellSize{40, 10}, CellSize{12, 30}}) {
    std::string size = std::to_string(window.columns) + "x" + std::to_string(window.rows);
    VirtualTerminal terminal = Frame(window);
    std::string message;
    for (int row = 1; row <= window.rows; ++row) {
      std::string line = Trimmed(terminal.RowText(row));
      if (line.empty()) continue;
      // Wrapping drops the blank at each line break, so putting one back between lines restores
      // the message.
      message += (message.empty() ? "" : " ") + line;
      auto [left, right] = Margins(terminal, row, window.columns);
      // The left margin is rounded down, so an odd remainder goes to the right: \"12x30).\" has 7
      // characters and in 12 columns gets 2 blanks before it and 3 after.
      EXPECT_LE(std::abs(left - right), 1) << "not centred in " << size << ": " << line;
    }
    EXPECT_EQ(message,
              "La ventana es demasiado pequeña: se necesitan 80 columnas y 24 filas (ahora " +
                  size + "). Agrándela para continuar.");
    EXPECT_FALSE(terminal.cursorVisible());
  }
  // The smallest accepted window shows the console itself, which fixes the limit as inclusive.
  EXPECT_EQ(Frame({80, 24}).RowText(1).substr(0, 7), "KORUMBA");
}

TEST_F(FrameTest, TinyWindowsStillGetAFrame) {
  // These widths are below the longest word's, so words are cut: at 3 columns \"continuar.\"
  // becomes \"con\", \"tin\", \"uar\" and \".\". The 1x1 and 5x2 windows also have fewer rows than
  // the message has lines, and 0x0 gets no text at all.
  for (CellSize window : {CellSize{1, 1}, CellSize{5, 2}, CellSize{0, 0}, CellSize{3, 200}}) {
    Frame(window);  // the virtual terminal fails the test on a write outside it
  }
}

TEST_F(FrameTest, AWindowLargerThanAnyScreenPaintsItsLargestWindowOnly) {
  console().PrintText("KORUMBA");
  const CellSize huge{65535, 65535};
  // The text pass comes first because the graphics mode, once set, stays for the rest of the test.
  for (bool graphics : {false, true}) {
    if (graphics) display_.SetGraphicsMode();
    for (GraphicsMethod method :
         {GraphicsMethod::braille, GraphicsMethod::sixel, GraphicsMethod::kitty}) {
      SCOPED_TRACE(std::to_string(graphics) + " " + std::to_string(static_cast<int>(method)));
      const FrameOptions options{method, {8, 16}, "aviso"};
      const std::string frame = BuildFrame(display_, huge, options);
      // 65535 is clamped to 2048 columns and 1024 rows before anything is painted, so both frames
      // must match byte for byte.
      EXPECT_EQ(frame, BuildFrame(display_, largestWindow, options));
      // The largest window has 2048 x 1024 = 2097152 cells. Even at 3 bytes a cell, the UTF-8
      // length of a braille character, that is about 6 MiB, well under the limit of 16 MiB.
      EXPECT_LT(frame.size(), 16u << 20);
    }
  }
}

TEST_F(FrameTest, ACellNoScreenHasDrawsTheGraphicsScreenInBraille) {
  display_.SetGraphicsMode();
  display_.graphics().DrawLine(0, 0, 639, 479);
  const std::string braille = BuildFrame(display_, {80, 25});
  // The first size would make the window 80 x 819 = 65520 by 25 x 2621 = 65525 pixels; the others
  // are empty or negative. For each the placement must come back without rows, which is what sends
  // BuildFrame to braille.
  for (PixelSize cellPixels : {PixelSize{819, 2621}, PixelSize{0, 0}, PixelSize{-8, 16}}) {
    const VirtualTerminal terminal = Frame({80, 25}, {GraphicsMethod::sixel, cellPixels, ""});
    EXPECT_TRUE(terminal.images().empty());
    // Braille does not depend on the cell size, so the fallback must equal the default frame
    // exactly, with no trace of the method asked for.
    EXPECT_EQ(BuildFrame(display_, {80, 25}, {GraphicsMethod::sixel, cellPixels, ""}), braille);
  }
}

TEST_F(FrameTest, GraphicsScreenIsCentredBrailleInWhiteOnBlack) {
  display_.SetGraphicsMode();
  // One line runs down the first pixel column and one across the full width, so they mark the
  // picture's left edge, its top and bottom, and its right edge.
  display_.graphics().DrawLine(0, 0, 0, 479);
  display_.graphics().DrawLine(0, 240, 639, 240);
  // The console's cursor is on, yet the check at the end of the loop expects none: only the text
  // branch of BuildFrame shows it.
  console().SetCursorVisible(true);
  for (CellSize window :
       {CellSize{80, 24}, CellSize{80, 25}, CellSize{200, 30}, CellSize{100, 60}}) {
    CellSize picture = BrailleFit(window);
    // The same division, rounded down, as in the frame code; an odd blank column or row therefore
    // falls to the right or below.
    int left = (window.columns - picture.columns) / 2;
    int top = (window.rows - picture.rows) / 2;
    VirtualTerminal terminal = Frame(window);
    for (int row = 1; row <= window.rows; ++row) {
      // top is a count of blank rows while row counts from 1, so the picture's first row is top +
      // 1.
      bool inPicture = row > top && row <= top + picture.rows;
      // The vertical line lights the picture's first column on each of its rows.
      EXPECT_EQ(terminal.At(row, left + 1).text != " ", inPicture) << row;
      int leftMargin = Margins(terminal, row, window.columns).first;
      if (inPicture) {
        EXPECT_EQ(leftMargin, left) << row;
      }
      EXPECT_EQ(terminal.At(row, 1).background, 40);
    }
    // The horizontal line crosses the whole picture on one row.
    int crossed = 0;
    // In the picture's last column only the horizontal line lights a dot, and one pixel row falls
    // within one row of cells, so exactly one cell there is not blank.
    for (int row = top + 1; row <= top + picture.rows; ++row) {
      if (terminal.At(row, left + picture.columns).text != " ") ++crossed;
    }
    EXPECT_EQ(crossed, 1);
    // A blank cell is a space, which a font without braille shows blank too.
    EXPECT_EQ(BuildFrame(display_, window).find("\u2800"), std::string::npos);
    EXPECT_EQ(terminal.At(top + 1, left + 1).foreground, 97);
    EXPECT_FALSE(terminal.cursorVisible());
  }
}

TEST_F(FrameTest, PixelsAreOneImageOnTrueBlackWhereThePlacementPutsIt) {
  display_.SetGraphicsMode();
  display_.graphics().DrawLine(0, 0, 639, 479);
  struct Case {
    GraphicsMethod method;
    TrueBlack trueBlack;
    int background;
  };
  const Case cases[] = {
      {GraphicsMethod::sixel, TrueBlack::direct, DirectBackground(0, 0, 0)},
      {GraphicsMethod::kitty, TrueBlack::direct, DirectBackground(0, 0, 0)},
      {GraphicsMethod::sixel, TrueBlack::palette256, PaletteBackground(16)},
      {GraphicsMethod::kitty, TrueBlack::palette256, PaletteBackground(16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EntryOf(c.method).name) + " " +
                 std::to_string(static_cast<int>(c.trueBlack)));
    const CellSize window{100, 40};
    const PixelSize cellPixels{9, 18};
    FrameOptions options{c.method, cellPixels, ""};
    options.trueBlack = c.trueBlack;
    const VirtualTerminal terminal = Frame(window, options);
    // The options hold no notice and no largest image, so a placement from these three arguments
    // alone is the one the frame used.
    const PicturePlacement place = PlacePicture(window, cellPixels, c.method);
    // The first frame has nothing to take away.
    ASSERT_EQ(terminal.images().size(), 1u);
    const VirtualTerminal::Image& image = terminal.images()[0];
    EXPECT_EQ(image.row, place.top);
    EXPECT_EQ(image.column, place.left);
    // Drawing the picture again gives the expected bytes; ImageStrings then drops the cursor move
    // and any blanks around them, because the virtual terminal records only the image itself.
    const std::string picture = DrawPicture(display_.graphics(), c.method, window, cellPixels);
    EXPECT_EQ(image.bytes, ImageStrings(picture));
    // Every cell of the window is blank, and the picture's own black where the picture does not
    // cover it: beside the picture too, where the terminal may have given a cell its own
    // background.
    const auto underPicture = [&place](int row, int column) {
      // Rows and columns count from 1 like the placement's top and left, and the end is exclusive:
      // top 3 with 5 rows covers rows 3 to 7.
      return row >= place.top && row < place.top + place.cells.rows && column >= place.left &&
             column < place.left + place.cells.columns;
    };
    for (int row = 1; row <= window.rows; ++row) {
      EXPECT_EQ(Trimmed(terminal.RowText(row)), "") << row;
      for (int column = 1; column <= window.columns; ++column) {
        if (underPicture(row, column)) continue;
        EXPECT_EQ(terminal.At(row, column).background, c.background) << row << "," << column;
      }
    }
  }
}

// xterm at 1300x1000 pixels answers the largest sixel image it takes; the chart's image, as the
// terminal reads its raster attributes, stays within it, and the window around it black.
TEST_F(FrameTest, TheLargestImageATerminalAnswersBoundsTheSixelChart) {
  display_.SetGraphicsMode();
  display_.graphics().DrawLine(0, 0, 639, 479);
  // 216 x 6 = 1296 by 76 x 13 = 988 pixels: room for the image doubled, 1284 x 962, but not
  // tripled.
  const CellSize window{216, 76};
  const PixelSize cellPixels{6, 13};
  struct Case {
    std::string answer;
    int width, height;  // of the image
  };
  // Each image fills whole cells of 6 x 13. A limit of 1000 rules out a width of 1284, leaving 642
  // x 481. Under 600 x 400 at most 30 rows fit, 30 x 13 = 390, since 31 would need 403; the width
  // is then 87 x 6 = 522.
  const Case cases[] = {
      {"", 1284, 962},                      // no answer: doubled, as the window allows
      {"\x1b[?2;0;2000;2000S", 1284, 962},  // a larger maxGraphicSize
      {"\x1b[?2;0;1000;1000S", 642, 481},   // xterm's own: one to one
      {"\x1b[?2;0;600;400S", 522, 390},     // shrunk
  };
  for (const Case& c : cases) {
    // substr(1) leaves out the ESC, so that a failure message prints as plain text; on the empty
    // answer it would throw, hence the choice.
    SCOPED_TRACE(c.answer.empty() ? "no answer" : c.answer.substr(1));
    GraphicsProbe probe(GraphicsProbe::Clock::now());
    KeyDecoder decoder;
    // The size answer, if there is one, and a device attributes reply arrive in one piece, and the
    // decoder has to split them into events. Method and limit are then both taken from the probe,
    // so the case runs from the terminal's raw bytes to the finished frame.
    for (const InputEvent& event : decoder.Feed(c.answer + "\x1b[?63;1;2;4;6;9;15;22c")) {
      ASSERT_EQ(event.kind, InputEvent::Kind::reply);
      probe.HearReply(event.bytes);
    }
    FrameOptions options{probe.Method(), cellPixels, ""};
    options.largestImage = probe.LargestImage(options.graphics);
    const VirtualTerminal terminal = Frame(window, options);
    ASSERT_EQ(terminal.images().size(), 1u);
    const DecodedSixel sixel = DecodeSixel(terminal.images()[0].bytes);
    EXPECT_EQ(sixel.image.width, c.width);
    EXPECT_EQ(sixel.image.height, c.height);
    // The limit must go to the placement here as well: without it the expected position would be
    // that of the doubled image.
    const PicturePlacement place =
        PlacePicture(window, cellPixels, GraphicsMethod::sixel, options.largestImage);
    EXPECT_EQ(terminal.images()[0].row, place.top);
    EXPECT_EQ(terminal.images()[0].column, place.left);
    // The cell beside the picture's rows is black, not the terminal's own background.
    EXPECT_EQ(terminal.At(place.top, place.left + place.cells.columns).background,
              DirectBackground(0, 0, 0));
  }
}

TEST_F(FrameTest, TheFrameAfterAPictureTakesItAwayInEveryMethod) {
  console().PrintText("Desea realizar otro gráfico S/N:");
  // A second display holds the chart, so that text and picture frames can alternate without
  // switching the mode of display_.
  Display chart;
  chart.SetGraphicsMode();
  chart.graphics().DrawLine(0, 0, 639, 479);
  const CellSize window{80, 25};
  for (GraphicsMethod method :
       {GraphicsMethod::kitty, GraphicsMethod::sixel, GraphicsMethod::braille}) {
    SCOPED_TRACE(EntryOf(method).name);
    const FrameOptions first{method, {8, 16}, ""};
    const bool pixels = method != GraphicsMethod::braille;
    EXPECT_EQ(ShowsPicture(chart, window, first), pixels);
    EXPECT_FALSE(ShowsPicture(display_, window, first));
    // One terminal takes all three frames, unlike in Frame(), because what is tested is what an
    // earlier frame leaves on the screen.
    VirtualTerminal terminal(window);
    terminal.Apply(BuildFrame(chart, window, first));
    EXPECT_EQ(terminal.pictures().size(), pixels ? 1u : 0u);
    // A chart again (a resize) replaces the picture; the text after it shows none.
    FrameOptions next = first;
    // Set as a caller would do it: whether the frame before drew a picture decides whether the
    // next one clears. For braille it stays false, as its cells are simply painted over.
    next.picturesShown = ShowsPicture(chart, window, first);
    terminal.Apply(BuildFrame(chart, window, next));
    EXPECT_EQ(terminal.pictures().size(), pixels ? 1u : 0u);
    terminal.Apply(BuildFrame(display_, window, next));
    EXPECT_EQ(terminal.pictures().size(), 0u);
    // 33 is the length in bytes: 32 characters, of which the accented one takes two.
    EXPECT_EQ(terminal.RowText(1).substr(0, 33), "Desea realizar otro gráfico S/N:");
    EXPECT_EQ(terminal.problems(), std::vector<std::string>{});
  }
  // Text after text has nothing to take away: no erase and no delete.
  for (GraphicsMethod method : {GraphicsMethod::kitty, GraphicsMethod::sixel}) {
    // picturesShown is false by default, so a text frame must not depend on the method or the cell
    // size at all; the default options give the same bytes.
    const std::string frame = BuildFrame(display_, window, {method, {8, 16}, ""});
    EXPECT_EQ(frame, BuildFrame(display_, window)) << EntryOf(method).name;
  }
}

TEST_F(FrameTest, TheNoticeStandsOnTheLastRowOverWhateverIsThere) {
  const std::string notice = "Gráfico guardado en korumba-1.png";
  struct Case {
    std::string name;
    ScreenMode mode;
    GraphicsMethod method;
    CellSize window;
    int cursorRow;  // text only
  };
  const Case cases[] = {
      {"text 80x25", ScreenMode::text, GraphicsMethod::braille, {80, 25}, 20},
      {"text 80x24", ScreenMode::text, GraphicsMethod::braille, {80, 24}, 20},
      {"text 80x26", ScreenMode::text, GraphicsMethod::braille, {80, 26}, 20},
      {"text 80x24, cursor under it", ScreenMode::text, GraphicsMethod::braille, {80, 24}, 24},
      {"braille 80x24", ScreenMode::graphics, GraphicsMethod::braille, {80, 24}, 0},
      {"braille 200x30", ScreenMode::graphics, GraphicsMethod::braille, {200, 30}, 0},
      {"braille 100x60", ScreenMode::graphics, GraphicsMethod::braille, {100, 60}, 0},
      {"sixel 80x24", ScreenMode::graphics, GraphicsMethod::sixel, {80, 24}, 0},
      {"kitty 120x40", ScreenMode::graphics, GraphicsMethod::kitty, {120, 40}, 0},
      {"kitty 200x60, on the last row", ScreenMode::graphics, GraphicsMethod::kitty, {200, 60}, 0},
  };
  for (const Case& c : cases) {
    // The console is filled with x on every row, so a notice that missed the last row, or left
    // part of it unpainted, would show up.
    if (c.mode == ScreenMode::text) {
      display_.SetTextMode();
      console().SetColors(brightWhite, blue, blue);
      console().Clear();
      for (int row = 1; row <= consoleRows; ++row) {
        console().MoveCursor(row, 1);
        // The comparison counts as 1 on row 25, which gets 79 characters, so its last cell is not
        // printed to.
        console().PrintText(std::string(consoleColumns - (row == consoleRows), 'x'));
      }
      // Placed after the printing, which moves the cursor itself.
      console().MoveCursor(c.cursorRow, 3);
      console().SetCursorVisible(true);
    } else {
      display_.SetGraphicsMode();
      display_.graphics().DrawLine(0, 0, 639, 479);
      display_.graphics().DrawLine(0, 479, 639, 0);
    }
    // The two frames differ only in the notice, so any difference above the last row is the
    // notice's doing.
    const VirtualTerminal with = Frame(c.window, {c.method, {8, 16}, notice});
    const VirtualTerminal without = Frame(c.window, {c.method, {8, 16}, ""});
    const int last = c.window.rows;
    for (int row = 1; row < last; ++row) {
      EXPECT_EQ(with.RowText(row), without.RowText(row)) << c.name << " row " << row;
    }
    // Only the number of images is compared with the frame without a notice, since keeping the
    // last row free may change the picture's size or place.
    EXPECT_EQ(with.images().size(), without.images().size()) << c.name;
    if (c.mode == ScreenMode::graphics && c.method != GraphicsMethod::braille) {
      // The picture stops short of the notice's row.
      const std::string picture =
          DrawPicture(display_.graphics(), c.method, c.window, {8, 16}, LastRow::taken);
      std::string images;
      for (const VirtualTerminal::Image& image : with.images()) images += image.bytes;
      EXPECT_TRUE(images.ends_with(ImageStrings(picture))) << c.name;
    }
    EXPECT_EQ(Trimmed(with.RowText(last)), notice) << c.name;
    // The notice has 33 characters, so in 80 columns it gets (80 - 33) / 2 = 23 blanks on the left
    // and 24 on the right.
    auto [left, right] = Margins(with, last, c.window.columns);
    EXPECT_LE(std::abs(left - right), 1) << c.name;
    EXPECT_EQ(with.At(last, left + 1).foreground, 97) << c.name;
    // Over a picture the notice stands on the picture's black.
    const int black = c.mode == ScreenMode::graphics && c.method != GraphicsMethod::braille
                          ? DirectBackground(0, 0, 0)
                          : 40;
    // The first and last columns lie outside the text, so these two checks show that the notice's
    // background spans the whole row.
    EXPECT_EQ(with.At(last, 1).background, black) << c.name;
    EXPECT_EQ(with.At(last, c.window.columns).background, black) << c.name;
    // The line being typed keeps its cursor, unless the notice covers it.
    const bool covered = c.mode == ScreenMode::text && c.cursorRow == last;
    // With 24 rows, a cursor on row 24 is hidden while one on row 20 stays. In graphics mode
    // neither frame shows a cursor, so both sides are false.
    EXPECT_EQ(with.cursorVisible(), without.cursorVisible() && !covered) << c.name;
    if (with.cursorVisible()) {
      EXPECT_EQ(with.cursorRow(), without.cursorRow()) << c.name;
    }
  }
}

TEST_F(FrameTest, ANoticeWiderThanTheWindowIsCut) {
  // 20 characters, then 100 x and one accented letter: 121 characters in 122 bytes.
  const std::string notice = "no se pudo escribir " + std::string(100, 'x') + "ñ";
  VirtualTerminal terminal = Frame({80, 26}, {GraphicsMethod::braille, {8, 16}, notice});
  // Row 26 lies below the console, so the notice covers border there. The part kept is the 20
  // characters and 60 of the x, all ASCII, so 80 bytes are also 80 columns and no margin is left.
  EXPECT_EQ(terminal.RowText(26), notice.substr(0, 80));
}

}  // namespace
}  // namespace korumba
