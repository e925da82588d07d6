/*
 * Checks the line editor and the number parser against fixed expectations. The editor tests queue
 * keys on a fake terminal, run a read to its end, and then compare the returned string with the
 * text and cursor left on a real Display's console. Keys have to be queued before the read, since
 * the read consumes them on the same thread. The ParseNumber tests need no fixture and run tables
 * of texts through the function, covering accepted forms, the edges of the double range, and
 * refusals.
 */
#include "display/line_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_terminal.h"

namespace korumba {
namespace {

class LineEditorTest : public ::testing::Test {
 protected:
  void TypeKeys(std::string_view text) { terminal_.TypeKeys(text); }
  // Takes one key that may be several bytes long, such as the two of leftArrowKey, where TypeKeys
  // takes a run of characters.
  void PressKey(std::string_view key) { terminal_.PressKey(key); }
  // The text of a console row without its trailing blanks.
  std::string ConsoleRow(int row) const {
    std::string text = display_.console().RowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the result is "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  Display display_;
  FakeTerminal terminal_;
  // Holds references to the two members above, so it must stay declared after them.
  LineEditor lineEditor_{display_, terminal_};
};

TEST_F(LineEditorTest, ALineIsPromptedEchoedAndEnded) {
  TypeKeys("34,5\r");
  EXPECT_EQ("34,5", lineEditor_.InputLine("LATITUD ...:"));
  EXPECT_EQ("LATITUD ...:? 34,5", ConsoleRow(1));
  // Enter moves the cursor from row 1 to the start of row 2, so later output does not run on
  // behind the typed line.
  EXPECT_EQ(2, display_.console().cursorRow());
  EXPECT_EQ(1, display_.console().cursorColumn());
}

TEST_F(LineEditorTest, EachReadSeesTheScreenAsTypedSoFarWithTheCursorShown) {
  std::vector<std::string> rows;
  terminal_.OnRead([&](const Display& shown) {
    EXPECT_TRUE(shown.console().cursorVisible());
    std::string row = shown.console().RowText(1);
    rows.push_back(row.erase(row.find_last_not_of(' ') + 1));
  });
  TypeKeys("ab\r");
  lineEditor_.InputLine("");
  // Three keys make three reads, each recorded before its key takes effect: Enter's read still
  // sees "? ab". The first entry is "?" because the trim removes the blank after it.
  EXPECT_EQ((std::vector<std::string>{"?", "? a", "? ab"}), rows);
  EXPECT_FALSE(display_.console().cursorVisible());
}

TEST_F(LineEditorTest, EditingKeysChangeTheLineAndItsEcho) {
  const std::string backspace(backspaceKey), left(leftArrowKey), escape(escapeKey);
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // Enter follows
    std::string prompt;
    std::string line;
    std::string row;
  };
  // In the first case 345 loses its 5, gains a 6 to make 346, loses two characters to the Left
  // arrows and ends as 37.
  const Case cases[] = {
      {"Backspace and Left arrow delete the last character",
       {"3", "4", "5", backspace, "6", left, left, "7"},
       "",
       "37",
       "? 37"},
      {"deleting on an empty line leaves the prompt alone",
       {backspace, left, escape},
       "P",
       "",
       "P?"},
      {"Esc deletes the whole line", {"a", "b", "c", escape, "d"}, "", "d", "? d"},
      {"keys beyond printable ASCII do nothing",
       {"ñ", "😀", std::string("\0H", 2), "\t", "\x7f", "a"},
       "",
       "a",
       "? a"},
  };
  for (const Case& c : cases) {
    // A fresh display for each case puts its prompt on row 1, the row read below.
    Display display;
    FakeTerminal terminal;
    LineEditor lineEditor(display, terminal);
    for (const std::string& key : c.keys) terminal.PressKey(key);
    terminal.TypeKeys("\r");
    EXPECT_EQ(c.line, lineEditor.InputLine(c.prompt)) << c.what;
    std::string row = display.console().RowText(1);
    EXPECT_EQ(c.row, row.erase(row.find_last_not_of(' ') + 1)) << c.what;
  }
}

TEST_F(LineEditorTest, DeletingGoesBackAcrossTheEndOfARow) {
  TypeKeys("ab");  // the prompt and "? " end in column 79: 'a' fills column 80
  // 'b' stands in row 2, column 1. The first Backspace blanks it, and the second has to step back
  // to row 1, column 80 to remove 'a'; 'c' then lands there.
  PressKey(backspaceKey);
  PressKey(backspaceKey);
  TypeKeys("c\r");
  EXPECT_EQ("c", lineEditor_.InputLine(std::string(77, 'p')));
  EXPECT_EQ(std::string(77, 'p') + "? c", ConsoleRow(1));
  EXPECT_EQ("", ConsoleRow(2));
}

TEST_F(LineEditorTest, AtMost255CharactersAreKept) {
  TypeKeys(std::string(300, 'x') + "\r");
  // The last 45 of the 300 characters are dropped, yet the Enter after them still ends the line.
  EXPECT_EQ(std::string(maximumLineLength, 'x'), lineEditor_.InputLine(""));
  // "? " and 255 characters: three full rows and 17 characters on the fourth.
  EXPECT_EQ(std::string(17, 'x'), ConsoleRow(4));
}

TEST_F(LineEditorTest, AfterADeleteAFullLineTakesOneMore) {
  TypeKeys(std::string(maximumLineLength, 'x'));
  PressKey(backspaceKey);
  TypeKeys("yz\r");
  // The delete leaves 254 characters, 'y' makes 255 again and 'z' is dropped.
  EXPECT_EQ(std::string(maximumLineLength - 1, 'x') + "y", lineEditor_.InputLine(""));
}

TEST_F(LineEditorTest, InputTextDropsLeadingBlanksAndCutsAtTheFirstComma) {
  struct Case {
    std::string_view typed;
    std::string_view text;
  };
  const Case cases[] = {
      {"S\r", "S"},
      {" s\r", "s"},
      {"s \r", "s "},
      {"  a b , c\r", "a b "},
      {"uno,dos,tres\r", "uno"},
      {",x\r", ""},
      {"\r", ""},
      {"   \r", ""},
  };
  for (const Case& c : cases) {
    TypeKeys(c.typed);
    EXPECT_EQ(c.text, lineEditor_.InputText("")) << c.typed;
  }
}

TEST_F(LineEditorTest, ReadKeyShowsTheDisplayFirst) {
  TypeKeys("x");
  EXPECT_EQ("x", lineEditor_.ReadKey());
  // Counted before the second read, which could add a show of its own.
  EXPECT_EQ(1, terminal_.shows());
  EXPECT_THROW(lineEditor_.ReadKey(), Interruption);
}

TEST(ParseNumberTest, AcceptsOneNumberWithBlanksAround) {
  struct Case {
    std::string_view text;
    double value;
  };
  const Case cases[] = {
      {"34.5", 34.5},   {"-34.5", -34.5}, {"0", 0},         {"90", 90},       {"-90", -90},
      {" 34.5 ", 34.5}, {"3.45E1", 34.5}, {"34,5", 34.5},   {"1d2", 100},     {".5", 0.5},
      {"5.", 5},        {"+5", 5},        {"-,5", -0.5},    {"1E-2", 0.01},   {"2e+1", 20},
      {"1D-1", 0.1},    {"007", 7},       {"1e308", 1e308}, {"  -0  ", -0.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = ParseNumber(c.text);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(c.value, *value) << c.text;
  }
}

TEST(ParseNumberTest, AValueTooSmallForADoubleIsZeroWithItsSign) {
  // Enough zeros to push the digits alone outside the range of a double: 1 after 400 decimal zeros
  // is 1e-401, which e350 brings back to 1e-51.
  const std::string zeros(400, '0');
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0,5D-400", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"0." + zeros + "1", 0.0},
      {"-0." + zeros + "1e50", -0.0},
      {"1" + zeros + "e-800", 0.0},
      // Near the edges, the digits and the exponent are weighed together.
      {"0." + zeros + "1e350", 1e-51},
      {"1" + zeros + "e-350", 1e50},
      {"4.9e-324", 4.9e-324},
      // Too large stays refused, however the exponent is written.
      {"1e999", std::nullopt},
      {"-1e999", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {"1" + zeros + "e-50", std::nullopt},
      {"0.0001e99999", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = ParseNumber(c.text);
    EXPECT_EQ(value, c.value) << c.text;
    if (value && c.value) {
      // The comparison above treats 0.0 and -0.0 as equal, so the sign needs its own check.
      EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << c.text;
    }
  }
}

TEST(ParseNumberTest, RejectsAnythingButOneFiniteNumber) {
  // A tab does not count as a blank, and in "1,000.5" the comma is already the decimal point, so
  // the later point is refused.
  const std::string_view texts[] = {
      "",      "   ",  "abc", "34,5,1", "3 4",  "1e",  "1e999",   "-1e999", "inf",
      "nan",   "0x10", "+-1", "-",      ".",    ",",   "e5",      "1.2.3",  "34.5abc",
      "1e5.5", "1e+",  "\t5", "5\t",    "1 e5", "- 5", "1,000.5",
  };
  for (std::string_view text : texts) EXPECT_EQ(std::nullopt, ParseNumber(text)) << text;
}

}  // namespace
}  // namespace korumba
