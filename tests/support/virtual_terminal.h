// Just enough of a terminal to apply frames to and read the window back, for tests of what the
// terminal is sent.
#ifndef KORUMBA_TESTS_SUPPORT_VIRTUAL_TERMINAL_H_
#define KORUMBA_TESTS_SUPPORT_VIRTUAL_TERMINAL_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace korumba {

// The background codes of ScreenCell for the colours that SGR gives in more than one number:
// 48;5;n and 48;2;r;g;b.
constexpr int PaletteBackground(int n) { return 1000 + n; }
constexpr int DirectBackground(int red, int green, int blue) {
  return 1 << 24 | red << 16 | green << 8 | blue;
}

// What one cell of the window shows: its character in UTF-8 and its SGR colour codes.
struct ScreenCell {
  std::string text = " ";
  int foreground = 39;
  int background = 49;
  bool blink = false;
};

// A window of size cells of cellPixels each. A sequence it does not know, a control byte,
// malformed UTF-8, or a write or cursor move outside the window is a problem: a frame may rely
// on nothing else, in particular not on line wrapping or new lines. Images (sixel's ESC P and
// kitty's ESC _ strings) are kept whole, with the cell where they were drawn. A sixel image gives
// the cells under it (as many as its raster attributes cover) and the cell right of each of its
// rows the terminal's own background, blank, as Konsole does; only the image covers its own.
class VirtualTerminal {
 public:
  explicit VirtualTerminal(CellSize size, PixelSize cellPixels = {8, 16});

  // Applies the bytes of frame, noting each problem.
  void Apply(std::string_view frame);

  // An image string and the cursor's place when it came.
  struct Image {
    int row;
    int column;
    std::string bytes;
  };

  // Row and column from 1; std::out_of_range outside the window.
  const ScreenCell& At(int row, int column) const { return cells_.at(row - 1).at(column - 1); }
  std::string RowText(int row) const;
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  // SGR sequences other than the reset.
  int attributeChanges() const { return attributeChanges_; }
  const std::vector<Image>& images() const { return images_; }
  // The pictures that the window shows now, as the strictest terminals keep them: a sixel image
  // until the window is erased (ESC [ 2 J), even under text written over it, and a kitty image
  // (a=T) until a delete command (a=d).
  const std::vector<Image>& pictures() const { return pictures_; }
  // What the frames did that a frame must not do, one line each; empty when nothing.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  size_t ApplySequence(std::string_view frame, size_t start);
  void Control(std::string_view parameters, char final);
  void Sgr(std::string_view parameters);
  void ShowOrDelete(const Image& image);
  void EraseUnderSixel(const Image& image);
  void Put(std::string character);

  CellSize size_;
  PixelSize cellPixels_;
  std::vector<std::vector<ScreenCell>> cells_;
  ScreenCell pen_;
  int row_ = 1;
  int column_ = 1;
  bool cursorVisible_ = true;
  int attributeChanges_ = 0;
  std::vector<Image> images_;
  std::vector<Image> pictures_;
  std::vector<std::string> problems_;
};

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_VIRTUAL_TERMINAL_H_
