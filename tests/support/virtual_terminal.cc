/*
 * Plays a frame's bytes onto a grid of cells and records what it did wrong in problems_. Apply
 * splits the bytes into characters, which Put writes at the cursor in the pen's colours, and
 * escape sequences, which ApplySequence cuts out and hands to Control or, for image strings, to
 * ShowOrDelete. Cursor, pen, cells and pictures last from one Apply to the next, so frames must be
 * applied in the order they were sent.
 */
#include "tests/support/virtual_terminal.h"

#include <algorithm>

#include "base/utf8.h"

namespace korumba {
namespace {

// Splits at semicolons, reading an empty part as 0: "5;;7" gives 5, 0, 7. The loop also runs with
// start at the very end, so "3;" gives 3, 0 and an empty text gives a single 0, which makes ESC [
// m a reset.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  size_t start = 0;
  while (start <= parameters.size()) {
    size_t end = std::min(parameters.find(';', start), parameters.size());
    std::string part(parameters.substr(start, end - start));
    numbers.push_back(part.empty() ? 0 : std::stoi(part));
    start = end + 1;
  }
  return numbers;
}

std::string Place(int row, int column) {
  return std::to_string(row) + "," + std::to_string(column);
}

}  // namespace

VirtualTerminal::VirtualTerminal(CellSize size, PixelSize cellPixels)
    : size_(size),
      cellPixels_(cellPixels),
      cells_(size.rows, std::vector<ScreenCell>(size.columns)) {}

void VirtualTerminal::Apply(std::string_view frame) {
  size_t i = 0;
  while (i < frame.size()) {
    const unsigned char byte = frame[i];
    if (byte == 0x1b) {
      i = ApplySequence(frame, i);
    } else if (byte < 0x20 || byte == 0x7f) {
      problems_.push_back("control byte " + std::to_string(byte) + " in the frame");
      ++i;
    } else {
      size_t at = i;
      // DecodeUtf8 moves at past the character; the loop needs it to move on malformed bytes too.
      // Those bytes are still put in a cell, so the columns after them keep counting.
      if (!DecodeUtf8(frame, at)) problems_.push_back("malformed UTF-8 at " + std::to_string(i));
      Put(std::string(frame.substr(i, at - i)));
      i = at;
    }
  }
}

// One character a cell, blanks included, so with characters of several bytes an offset in the
// result is not a column. A row outside the window throws std::out_of_range.
std::string VirtualTerminal::RowText(int row) const {
  std::string text;
  for (const ScreenCell& cell : cells_.at(row - 1)) text += cell.text;
  return text;
}

// Handles the sequence whose ESC is at start and returns the index where Apply goes on. A sequence
// must end within its frame: nothing is carried over to the next one.
size_t VirtualTerminal::ApplySequence(std::string_view frame, size_t start) {
  if (frame.substr(start, 2) == "\x1bP" || frame.substr(start, 2) == "\x1b_") {
    const size_t end = frame.find("\x1b\\", start);
    if (end == std::string_view::npos) {
      problems_.push_back("unfinished string at " + std::to_string(start));
      return frame.size();
    }
    // The terminator is kept with the bytes, and the cursor stays where it was.
    images_.push_back({row_, column_, std::string(frame.substr(start, end + 2 - start))});
    ShowOrDelete(images_.back());
    return end + 2;
  }
  if (frame.substr(start, 2) != "\x1b[") {
    problems_.push_back("unknown escape at " + std::to_string(start));
    // Only the ESC is passed over, so the bytes after it are read as ordinary characters and show
    // up in the cells.
    return start + 1;
  }
  // Parameters run up to the first byte from 0x40 to 0x7e, which names the command. In ESC [
  // 12;5H, start is 0 and end is 6, so the parameters are the four bytes "12;5".
  size_t end = start + 2;
  while (end < frame.size() && (frame[end] < 0x40 || frame[end] > 0x7e)) ++end;
  if (end == frame.size()) {
    problems_.push_back("unfinished sequence at " + std::to_string(start));
    return end;
  }
  Control(frame.substr(start + 2, end - start - 2), frame[end]);
  return end + 1;
}

void VirtualTerminal::Control(std::string_view parameters, char final) {
  const std::string sequence = std::string(parameters) + final;
  if (final == 'H') {
    const std::vector<int> place = Numbers(parameters);
    // The cursor goes there even when it is outside the window; Put then drops what is written. A
    // missing row reads as 0, which is outside, while a missing column is 1.
    row_ = place.at(0);
    column_ = place.size() > 1 ? place[1] : 1;
    if (row_ < 1 || row_ > size_.rows || column_ < 1 || column_ > size_.columns) {
      problems_.push_back("cursor moved outside the window to " + Place(row_, column_));
    }
  } else if (final == 'm') {
    Sgr(parameters);
  } else if (sequence == "2J") {
    // Blanks take the pen's colours but not its blink, so the SGR sent before an erase decides the
    // window's background. The cursor does not move.
    for (auto& row : cells_) {
      for (ScreenCell& cell : row) cell = {" ", pen_.foreground, pen_.background, false};
    }
    std::erase_if(pictures_,
                  [](const Image& picture) { return picture.bytes.starts_with("\x1bP"); });
  } else if (sequence == "?25h" || sequence == "?25l") {
    cursorVisible_ = final == 'h';
  } else if (sequence != "?2026h" && sequence != "?2026l") {
    problems_.push_back("unknown sequence " + sequence);
  }
}

void VirtualTerminal::Sgr(std::string_view parameters) {
  // Counts sequences, not codes: "0;31" adds one.
  if (parameters != "0") ++attributeChanges_;
  const std::vector<int> codes = Numbers(parameters);
  // Codes apply from left to right, so a 0 in the middle drops what came before it.
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      pen_ = {};
    } else if (code == 5 || code == 25) {
      pen_.blink = code == 5;
    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97) || code == 39) {
      pen_.foreground = code;
    } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107) || code == 49) {
      pen_.background = code;
    } else if (code == 48 && i + 2 < codes.size() && codes[i + 1] == 5 && codes[i + 2] <= 255) {
      // "48;5;200" gives 1200, and i skips the two numbers used. With a number out of range no
      // branch takes the 48: "48;5;300" reports 48, then reads 5 as blink, then reports 300.
      pen_.background = PaletteBackground(codes[i + 2]);
      i += 2;
    } else if (code == 48 && i + 4 < codes.size() && codes[i + 1] == 2 && codes[i + 2] <= 255 &&
               codes[i + 3] <= 255 && codes[i + 4] <= 255) {
      // Bit 24 is set in each direct colour, so it cannot equal a palette value or a plain SGR
      // code.
      pen_.background = DirectBackground(codes[i + 2], codes[i + 3], codes[i + 4]);
      i += 4;
    } else {
      problems_.push_back("unknown SGR " + std::to_string(code));
    }
  }
}

void VirtualTerminal::ShowOrDelete(const Image& image) {
  const std::string_view bytes = image.bytes;
  if (bytes.starts_with("\x1bP")) {
    pictures_.push_back(image);
    EraseUnderSixel(image);
  } else if (bytes.starts_with("\x1b_G")) {
    // The keys stand between ESC _ G and the payload's semicolon or the string's end (ESC \ ).
    const std::string_view keys = bytes.substr(3, std::min(bytes.find(';'), bytes.size() - 2) - 3);
    // Compares whole items between commas, so that a key is not found inside a longer one.
    const auto has = [keys](std::string_view key) {
      for (size_t start = 0; start <= keys.size();) {
        const size_t end = std::min(keys.find(',', start), keys.size());
        if (keys.substr(start, end - start) == key) return true;
        start = end + 1;
      }
      return false;
    };
    // A delete takes away each kitty picture, whatever its other keys say. A command with neither
    // action changes no picture and stays only in images_.
    if (has("a=d")) {
      std::erase_if(pictures_,
                    [](const Image& picture) { return picture.bytes.starts_with("\x1b_G"); });
    } else if (has("a=T")) {
      pictures_.push_back(image);
    }
  }
}

void VirtualTerminal::EraseUnderSixel(const Image& image) {
  // The raster attributes follow the q: "Pan;Pad;width;height.
  const size_t start = image.bytes.find("q\"");
  if (start == std::string::npos || cellPixels_.width < 1 || cellPixels_.height < 1) {
    problems_.push_back("a sixel image without its size, or cells without pixels");
    return;
  }
  const size_t end = image.bytes.find_first_not_of("0123456789;", start + 2);
  const std::vector<int> raster = Numbers(image.bytes.substr(start + 2, end - start - 2));
  if (raster.size() != 4) {
    problems_.push_back("sixel raster attributes of " + std::to_string(raster.size()) + " numbers");
    return;
  }
  // Rounds up, since a partly covered cell counts: with cells 8 pixels wide, 17 pixels take (17 +
  // 7) / 8 = 3 columns.
  const int columns = (raster[2] + cellPixels_.width - 1) / cellPixels_.width;
  const int rows = (raster[3] + cellPixels_.height - 1) / cellPixels_.height;
  for (int row = image.row; row < image.row + rows && row <= size_.rows; ++row) {
    // The <= takes in the one cell right of the image: 3 columns from column 5 blank columns 5 to
    // 8. Both loops stop at the window's edge.
    for (int column = image.column; column <= image.column + columns && column <= size_.columns;
         ++column) {
      // The default colours, not the pen's, unlike the erase of the whole window.
      cells_[row - 1][column - 1] = ScreenCell{};
    }
  }
}

// Writes one cell and steps right without wrapping. After the last column the cursor stands one
// past the window, which is a problem only once something more is written.
void VirtualTerminal::Put(std::string character) {
  if (row_ < 1 || row_ > size_.rows || column_ < 1 || column_ > size_.columns) {
    problems_.push_back("writes \"" + character + "\" outside the window at " +
                        Place(row_, column_));
    return;
  }
  // The pen goes in first because it brings its own text, a space, which would otherwise overwrite
  // the character.
  cells_[row_ - 1][column_ - 1] = pen_;
  cells_[row_ - 1][column_ - 1].text = std::move(character);
  ++column_;
}

}  // namespace korumba
