#include "display/text_console.h"

#include <algorithm>

#include "base/fault.h"
#include "display/code_page_437.h"
#include "display/print_using.h"

namespace korumba {

namespace {

constexpr int keyLineRow = consoleRows;

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

TextConsole::TextConsole() { Reset(); }

void TextConsole::SetColors(int foreground, int background, int border) {
  if (!InRange(foreground, 0, 31) || !InRange(background, 0, 15) || !InRange(border, 0, 15)) {
    RaiseFault(illegalFunctionCall);
  }
  foreground_ = foreground;
  // The text screen has eight background colours; the upper eight repeat them.
  background_ = background % 8;
  border_ = border;
}

void TextConsole::Clear() {
  // While the legend is shown, row 25 is the legend's and a clear leaves it alone.
  const int lastRow = keyLineHidden_ ? consoleRows : lastScrollingRow;
  for (int row = 1; row <= lastRow; ++row) BlankRow(row);
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void TextConsole::HideKeyLine() {
  if (keyLineHidden_) return;
  keyLineHidden_ = true;
  BlankRow(keyLineRow);
}

void TextConsole::MoveCursor(int row, int column) {
  if (!InRange(row, 1, consoleRows) || !InRange(column, 1, consoleColumns)) {
    RaiseFault(illegalFunctionCall);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TextConsole::PrintText(std::string_view text) {
  const std::string characters = ToCodePage437(text);
  const int length = static_cast<int>(characters.size());
  if (cursorColumn_ > 1 && cursorColumn_ - 1 + length > consoleColumns) NewLine();
  for (char c : characters) PutCharacter(static_cast<std::uint8_t>(c));
}

void TextConsole::PrintLine(std::string_view text) {
  PrintText(text);
  NewLine();
}

void TextConsole::PrintUsing(std::string_view format, double value) {
  PrintText(FormatUsing(format, value));
}

void TextConsole::Reset() {
  foreground_ = white;
  background_ = black;
  border_ = black;
  // A mode change blanks the whole screen, the legend's row included.
  BlankRow(keyLineRow);
  Clear();
}

void TextConsole::PutCharacter(std::uint8_t character) {
  cells_[cursorRow_ - 1][cursorColumn_ - 1] = CellOf(character);
  if (++cursorColumn_ > consoleColumns) NewLine();
}

void TextConsole::EraseBack() {
  if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    cursorColumn_ = consoleColumns;
  } else {
    return;
  }
  cells_[cursorRow_ - 1][cursorColumn_ - 1] = CellOf(' ');
}

const ConsoleCell& TextConsole::CellAt(int row, int column) const {
  return cells_.at(row - 1).at(column - 1);
}

std::string TextConsole::RowText(int row) const {
  std::string text;
  for (const ConsoleCell& cell : cells_.at(row - 1)) text += CodePage437ToUtf8(cell.character);
  return text;
}

// A new line from the legend's row lands on the last scrolling row, as one from that row does:
// the legend's row itself never scrolls.
void TextConsole::NewLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < lastScrollingRow) {
    ++cursorRow_;
  } else {
    ScrollUp();
    cursorRow_ = lastScrollingRow;
  }
}

void TextConsole::ScrollUp() {
  std::copy(cells_.begin() + 1, cells_.begin() + lastScrollingRow, cells_.begin());
  BlankRow(lastScrollingRow);
}

void TextConsole::BlankRow(int row) { cells_[row - 1].fill(CellOf(' ')); }

ConsoleCell TextConsole::CellOf(std::uint8_t character) const {
  return ConsoleCell{character, static_cast<std::uint8_t>(foreground_),
                     static_cast<std::uint8_t>(background_)};
}

}  // namespace korumba
