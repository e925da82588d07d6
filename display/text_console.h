// The 80x25 text screen as a model: code page 437 cells with colour attributes, the cursor, and
// the PC's rules for writing, wrapping and scrolling. It knows no terminal; a Terminal shows it.
#ifndef KORUMBA_DISPLAY_TEXT_CONSOLE_H_
#define KORUMBA_DISPLAY_TEXT_CONSOLE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korumba {

constexpr int consoleColumns = 80;
constexpr int consoleRows = 25;
// Rows 1 to 24 scroll; row 25 holds the function-key legend.
constexpr int lastScrollingRow = 24;

// The sixteen colours of the text screen by their numbers. A foreground of blinking plus a colour
// blinks; a background is one of the first eight.
enum TextColour : int {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  magenta = 5,
  brown = 6,
  white = 7,  // light grey on the screen
  grey = 8,
  brightBlue = 9,
  brightGreen = 10,
  brightCyan = 11,
  brightRed = 12,
  brightMagenta = 13,
  yellow = 14,
  brightWhite = 15,
};
constexpr int blinking = 16;

// One character cell. foreground is 0 to 31 (16 to 31 blink), background 0 to 7.
struct ConsoleCell {
  std::uint8_t character = ' ';  // code page 437
  std::uint8_t foreground = white;
  std::uint8_t background = black;
  bool operator==(const ConsoleCell&) const = default;
};

class TextConsole {
 public:
  TextConsole();

  // Foreground 0 to 31, background 0 to 15 (taken modulo 8), border 0 to 15, for later text and
  // clears. Fault 5 for a value out of range.
  void SetColors(int foreground, int background, int border);

  // Blanks rows 1 to 24, and row 25 while the legend is hidden, in the current attribute, and
  // moves the cursor to row 1, column 1.
  void Clear();

  // Hides the function-key legend, blanking row 25 if it was shown.
  void HideKeyLine();

  // Moves the cursor to row 1 to 25, column 1 to 80. Faults 5 outside.
  void MoveCursor(int row, int column);

  // Writes UTF-8 text in code page 437 at the cursor: a new line first when the text would pass
  // column 80; writing column 80 moves the cursor to the next line at once.
  void PrintText(std::string_view text);
  // Prints text as PrintText does, then starts a new line: the cursor goes to column 1 of the next
  // row. A new line from row 24 scrolls rows 1 to 24; so does one from row 25, which itself never
  // scrolls, and the cursor goes on at row 24.
  void PrintLine(std::string_view text = {});

  // Formats value into the "###.#" field of format (see FormatUsing) and prints it as PrintText.
  void PrintUsing(std::string_view format, double value);

  // Changes to the text screen: clears it in white on black, the border black, the cursor home.
  void Reset();

  // Writes one code page 437 character at the cursor and advances it, as PrintText does.
  void PutCharacter(std::uint8_t character);
  // Moves the cursor one cell back (to column 80 of the row above from column 1) and blanks the
  // cell there in the current attribute. Nothing happens at row 1, column 1.
  void EraseBack();

  // Shows or hides the text cursor; it is shown only while a line is being read.
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // Returns the cell at row 1 to 25, column 1 to 80; throws std::out_of_range outside.
  const ConsoleCell& CellAt(int row, int column) const;
  // Returns row row's 80 characters as UTF-8, trailing blanks kept.
  std::string RowText(int row) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool keyLineHidden() const { return keyLineHidden_; }
  int border() const { return border_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

 private:
  void NewLine();
  void ScrollUp();
  void BlankRow(int row);
  // Returns a cell holding character in the current attribute.
  ConsoleCell CellOf(std::uint8_t character) const;

  std::array<std::array<ConsoleCell, consoleColumns>, consoleRows> cells_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int foreground_ = white;
  int background_ = black;
  int border_ = black;
  bool keyLineHidden_ = false;
  bool cursorVisible_ = false;
};

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_TEXT_CONSOLE_H_
