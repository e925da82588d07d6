/*
 * Drives a text console through a small fixture and reads back its cells, row texts, cursor and
 * colours. Rows and columns count from 1, and every test starts with a fresh console, since
 * GoogleTest builds a new fixture for each. The tests that print several cases in a loop call
 * Reset between them, so that no text or colour carries over. Rejected arguments are checked by
 * the number that FaultNumber returns for the call, which is 0 when nothing is raised.
 */
#include "display/text_console.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/fault.h"
#include "tests/support/fault_number.h"

namespace korumba {
namespace {

class TextConsoleTest : public ::testing::Test {
 protected:
  void Print(std::string_view text) { console_.PrintText(text); }
  void PrintLine(std::string_view text) { console_.PrintLine(text); }
  // The text of a row without its trailing blanks.
  std::string ConsoleRow(int row) const {
    std::string text = console_.RowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text goes
    // and the row reads as "". Blanks that a test printed at the end of a row are trimmed as well.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::pair<int, int> Cursor() const { return {console_.cursorRow(), console_.cursorColumn()}; }
  static ConsoleCell Blank(int foreground, int background) {
    return ConsoleCell{' ', static_cast<std::uint8_t>(foreground),
                       static_cast<std::uint8_t>(background)};
  }
  // Every cell of row in the given attribute, whatever its character.
  bool RowInAttribute(int row, int foreground, int background) const {
    for (int column = 1; column <= consoleColumns; ++column) {
      const ConsoleCell& cell = console_.CellAt(row, column);
      if (cell.foreground != foreground || cell.background != background) return false;
    }
    return true;
  }

  TextConsole console_;
};

TEST_F(TextConsoleTest, StartsBlankInGreyOnBlackWithTheCursorHome) {
  for (int row = 1; row <= consoleRows; ++row) EXPECT_TRUE(RowInAttribute(row, 7, 0)) << row;
  EXPECT_EQ("", ConsoleRow(1));
  EXPECT_EQ(std::make_pair(1, 1), Cursor());
  EXPECT_FALSE(console_.keyLineHidden());
  EXPECT_FALSE(console_.cursorVisible());
}

TEST_F(TextConsoleTest, PrintsAtTheCursorAndEndsTheLineOnlyWhenAsked) {
  PrintLine("abc");
  Print("de");
  Print("f");
  EXPECT_EQ("abc", ConsoleRow(1));
  EXPECT_EQ("def", ConsoleRow(2));
  EXPECT_EQ(std::make_pair(2, 4), Cursor());
}

TEST_F(TextConsoleTest, TextThatWouldPassColumn80StartsANewLine) {
  struct Case {
    int written;  // characters already on row 1
    int length;   // of the next text
    bool startsNewLine;
  };
  // The text moves whole when cursor column and length do not fit: 70 + 10 ends exactly in column
  // 80 and stays, 70 + 11 would need column 81 and goes to row 2. In the last case a single
  // character pushes all 80 down.
  const Case cases[] = {
      {70, 10, false}, {70, 11, true}, {79, 1, false}, {79, 2, true}, {1, 80, true}};
  for (const Case& c : cases) {
    console_.Reset();
    const std::string before(c.written, 'a');
    const std::string text(c.length, 'b');
    Print(before);
    Print(text);
    EXPECT_EQ(c.startsNewLine ? before : before + text, ConsoleRow(1))
        << c.written << "+" << c.length;
    EXPECT_EQ(c.startsNewLine ? text : "", ConsoleRow(2)) << c.written << "+" << c.length;
  }
}

TEST_F(TextConsoleTest, ALongTextFromColumn1RunsOnWithoutAnEmptyRow) {
  // Too long for any row, but the cursor is already in column 1, where a new line first would only
  // leave row 1 empty.
  Print(std::string(100, 'x'));
  EXPECT_EQ(std::string(80, 'x'), ConsoleRow(1));
  EXPECT_EQ(std::string(20, 'x'), ConsoleRow(2));
}

TEST_F(TextConsoleTest, TheWrapCountsCharactersNotBytes) {
  Print(std::string(70, 'a'));
  // 70 + 10 characters just fit; a count of bytes would make 81 and send the word to row 2.
  Print("proyección");  // 10 characters, 11 bytes of UTF-8
  EXPECT_EQ(std::string(70, 'a') + "proyección", ConsoleRow(1));
}

TEST_F(TextConsoleTest, EightyCharactersThenEndLineLeaveAnEmptyRow) {
  // The 80th character already takes the cursor to row 2, and the end of the line then takes it to
  // row 3.
  PrintLine(std::string(80, '='));
  PrintLine("next");
  EXPECT_EQ(std::string(80, '='), ConsoleRow(1));
  EXPECT_EQ("", ConsoleRow(2));
  EXPECT_EQ("next", ConsoleRow(3));
}

TEST_F(TextConsoleTest, WritingColumn80MovesTheCursorToTheNextLineAtOnce) {
  struct Case {
    int row;
    std::pair<int, int> cursorAfter;
  };
  // Row 25 never scrolls: the cursor goes on at row 24.
  for (const Case& c : {Case{5, {6, 1}}, Case{24, {24, 1}}, Case{25, {24, 1}}}) {
    console_.Reset();
    console_.MoveCursor(c.row, 80);
    Print("z");
    // Filling row 24 scrolls at once, so its "z" is found one row higher, in row 23.
    EXPECT_EQ('z', console_.CellAt(c.row == 24 ? 23 : c.row, 80).character) << c.row;
    EXPECT_EQ(c.cursorAfter, Cursor()) << c.row;
  }
}

TEST_F(TextConsoleTest, ANewLineFromRow24ScrollsRows1To24AndLeavesRow25) {
  // Hidden before "status" is printed, because the first hiding blanks row 25.
  console_.HideKeyLine();
  console_.MoveCursor(25, 1);
  Print("status");
  console_.MoveCursor(1, 1);
  for (int line = 1; line <= 23; ++line) PrintLine("line " + std::to_string(line));
  Print("line 24");
  // Changed only after the 24 lines are in place, so that the row scrolled in shows whether it
  // takes the current colours or those of the text. The empty PrintLine that follows causes the
  // one scroll of the test.
  console_.SetColors(14, 4, 0);
  PrintLine("");
  EXPECT_EQ("line 2", ConsoleRow(1));
  EXPECT_EQ("line 24", ConsoleRow(23));
  EXPECT_EQ("", ConsoleRow(24));
  for (int column = 1; column <= consoleColumns; ++column) {
    EXPECT_EQ(Blank(14, 4), console_.CellAt(24, column)) << column;
  }
  EXPECT_EQ("status", ConsoleRow(25));
  EXPECT_EQ(std::make_pair(24, 1), Cursor());
}

TEST_F(TextConsoleTest, ANewLineFromRow25ScrollsRows1To24AndGoesToRow24) {
  console_.HideKeyLine();
  PrintLine("first");
  PrintLine("second");
  console_.MoveCursor(25, 1);
  PrintLine("legend row");
  EXPECT_EQ("second", ConsoleRow(1));
  EXPECT_EQ("legend row", ConsoleRow(25));
  EXPECT_EQ(std::make_pair(24, 1), Cursor());
}

TEST_F(TextConsoleTest, CellsCarryTheAttributeTheyWereWrittenIn) {
  console_.SetColors(brightWhite, blue, blue);
  Print("a");
  console_.SetColors(20, 12, 3);  // blinking 4; background 12 is 4 on the text screen
  Print("b");
  EXPECT_EQ((ConsoleCell{'a', 15, 1}), console_.CellAt(1, 1));
  EXPECT_EQ((ConsoleCell{'b', 20, 4}), console_.CellAt(1, 2));
  // A change of colours does not repaint: the cell not yet written keeps grey on black.
  EXPECT_EQ(Blank(7, 0), console_.CellAt(1, 3));
  EXPECT_EQ(3, console_.border());
}

TEST_F(TextConsoleTest, BackgroundIsTakenModulo8) {
  for (int background = 0; background <= 15; ++background) {
    console_.SetColors(7, background, 0);
    EXPECT_EQ(background % 8, console_.background()) << background;
  }
}

TEST_F(TextConsoleTest, ColoursOutOfRangeAreError5AndChangeNothing) {
  struct Case {
    int foreground, background, border;
  };
  // One value at a time lies just outside its range: 0 to 31 for the foreground, 0 to 15 for the
  // background and the border.
  const Case cases[] = {{32, 0, 0}, {-1, 0, 0}, {7, 16, 0}, {7, -1, 0}, {7, 0, 16}, {7, 0, -1}};
  // Colours unlike those of the cases, so that a partial change would show: were the foreground
  // stored before the border is checked, {7, 0, 16} would leave 7 instead of 15.
  console_.SetColors(brightWhite, blue, blue);
  for (const Case& c : cases) {
    EXPECT_EQ(illegalFunctionCall,
              FaultNumber([&] { console_.SetColors(c.foreground, c.background, c.border); }))
        << c.foreground << " " << c.background << " " << c.border;
    EXPECT_EQ(15, console_.foreground());
    EXPECT_EQ(1, console_.background());
    EXPECT_EQ(1, console_.border());
  }
  EXPECT_EQ(0, FaultNumber([&] { console_.SetColors(31, 15, 15); }));
}

TEST_F(TextConsoleTest, MovingTheCursorOffTheScreenIsError5) {
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    // The init-captures copy row and column because a C++17 lambda cannot capture structured
    // bindings directly.
    EXPECT_EQ(illegalFunctionCall,
              FaultNumber([&, row = row, column = column] { console_.MoveCursor(row, column); }))
        << row << "," << column;
  }
  console_.MoveCursor(25, 80);
  EXPECT_EQ(std::make_pair(25, 80), Cursor());
}

TEST_F(TextConsoleTest, ClearLeavesTheShownLegendsRowAlone) {
  PrintLine("title");
  console_.SetColors(brightWhite, blue, blue);
  console_.Clear();
  for (int row = 1; row <= lastScrollingRow; ++row) EXPECT_TRUE(RowInAttribute(row, 15, 1)) << row;
  EXPECT_EQ("", ConsoleRow(1));
  // The legend is shown from the start, so row 25 keeps its first attribute while the rows above
  // turn white on blue.
  EXPECT_TRUE(RowInAttribute(25, 7, 0));
  EXPECT_EQ(std::make_pair(1, 1), Cursor());
}

TEST_F(TextConsoleTest, ClearBlanksRow25WhileTheLegendIsHidden) {
  console_.HideKeyLine();
  console_.MoveCursor(25, 1);
  Print("status");
  // Set after the hiding, which blanked row 25 in grey on black, so that white on blue there can
  // only come from Clear.
  console_.SetColors(brightWhite, blue, blue);
  console_.Clear();
  EXPECT_EQ("", ConsoleRow(25));
  EXPECT_TRUE(RowInAttribute(25, 15, 1));
}

TEST_F(TextConsoleTest, HidingTheLegendBlanksRow25OnlyOnce) {
  console_.SetColors(brightWhite, blue, blue);
  console_.HideKeyLine();
  EXPECT_TRUE(console_.keyLineHidden());
  EXPECT_TRUE(RowInAttribute(25, 15, 1));
  console_.MoveCursor(25, 1);
  Print("status");
  console_.HideKeyLine();
  EXPECT_EQ("status", ConsoleRow(25));
}

TEST_F(TextConsoleTest, ResetBlanksAllRowsInGreyOnBlack) {
  console_.SetColors(brightWhite, blue, blue);
  console_.HideKeyLine();
  console_.MoveCursor(25, 1);
  Print("status");
  console_.MoveCursor(3, 5);
  Print("text");
  console_.Reset();
  for (int row = 1; row <= consoleRows; ++row) {
    for (int column = 1; column <= consoleColumns; ++column) {
      ASSERT_EQ(Blank(7, 0), console_.CellAt(row, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(0, console_.border());
  EXPECT_EQ(std::make_pair(1, 1), Cursor());
}

TEST_F(TextConsoleTest, EraseBackBlanksTheCellBeforeTheCursorInTheCurrentAttribute) {
  struct Case {
    int printed;  // characters printed from the top left corner
    int erased;   // EraseBack calls after them
    std::pair<int, int> cursorAfter;
    std::string row1, row2;
  };
  // In the second case 81 characters leave the cursor at row 2, column 2: the first EraseBack
  // blanks column 1 of row 2, the second column 80 of row 1, and 79 remain.
  const Case cases[] = {
      {2, 1, {1, 2}, "x", ""},
      // From column 1 back to column 80 of the row above.
      {81, 2, {1, 80}, std::string(79, 'x'), ""},
      // Nothing happens at the top left corner.
      {0, 1, {1, 1}, "", ""},
      {1, 3, {1, 1}, "", ""},
  };
  for (const Case& c : cases) {
    console_.Reset();
    Print(std::string(c.printed, 'x'));
    // Differs from the attribute of the printed text, to show that the blank takes the current
    // one.
    console_.SetColors(brightWhite, blue, blue);
    for (int i = 0; i < c.erased; ++i) console_.EraseBack();
    EXPECT_EQ(c.cursorAfter, Cursor()) << c.printed << " less " << c.erased;
    EXPECT_EQ(c.row1, ConsoleRow(1)) << c.printed << " less " << c.erased;
    EXPECT_EQ(c.row2, ConsoleRow(2)) << c.printed << " less " << c.erased;
    // With nothing printed no cell is erased, and the corner is still grey on black.
    if (c.printed > 0) {
      EXPECT_EQ(Blank(brightWhite, blue),
                console_.CellAt(c.cursorAfter.first, c.cursorAfter.second));
    }
  }
}

TEST_F(TextConsoleTest, PrintUsingPrintsTheFormattedValue) {
  console_.PrintUsing("N° ###.#", 171.04);
  // Eight characters, "°" counting as one, hence the cursor in column 9.
  EXPECT_EQ("N° 171.0", ConsoleRow(1));
  EXPECT_EQ(std::make_pair(1, 9), Cursor());
}

TEST_F(TextConsoleTest, RowTextShowsCodePage437AsUtf8) {
  Print("gráfico N°");
  EXPECT_EQ(0xA0, console_.CellAt(1, 3).character);
  EXPECT_EQ(0xF8, console_.CellAt(1, 10).character);
  EXPECT_EQ("gráfico N°", ConsoleRow(1));
  // RowText keeps the trailing blanks: 80 bytes for a blank row, more where a character takes
  // several bytes in UTF-8.
  EXPECT_EQ(80u, console_.RowText(2).size());
}

}  // namespace
}  // namespace korumba
