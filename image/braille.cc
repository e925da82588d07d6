#include "image/braille.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/utf8.h"
#include "image/one_bit_image.h"

namespace korumba {
namespace {

constexpr int dotsAcross = 2;
constexpr int dotsDown = 4;

// Unicode's braille dots by their place in the cell: the left column is dots 1, 2, 3 and 7,
// the right one dots 4, 5, 6 and 8.
constexpr std::uint8_t dotBits[dotsDown][dotsAcross] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

// The braille patterns begin at U+2800, one bit per dot.
constexpr char32_t firstBraille = 0x2800;

}  // namespace

CellSize BrailleFit(CellSize room) {
  // A picture of c x r cells is 2c x 4r square dots; 4:3 means c = 8r / 3.
  constexpr int mostRows = screenHeight / dotsDown;
  int rows = std::max(0, std::min({room.rows, mostRows, room.columns * 3 / 8}));
  int columns = std::min(room.columns, static_cast<int>(std::lround(rows * 8.0 / 3.0)));
  return {columns, rows};
}

std::vector<std::string> DrawBraille(const GraphicsScreen& screen, CellSize size) {
  const OneBitImage dots =
      ScaleImage(ViewOfScreen(screen), size.columns * dotsAcross, size.rows * dotsDown);
  std::vector<std::string> lines(size.rows);
  for (int row = 0; row < size.rows; ++row) {
    lines[row].reserve(3 * size.columns);
    for (int column = 0; column < size.columns; ++column) {
      std::uint8_t bits = 0;
      for (int down = 0; down < dotsDown; ++down) {
        for (int across = 0; across < dotsAcross; ++across) {
          if (dots.At(column * dotsAcross + across, row * dotsDown + down)) {
            bits |= dotBits[down][across];
          }
        }
      }
      // A font without braille still shows a blank cell blank.
      if (bits == 0) {
        lines[row] += ' ';
      } else {
        AppendUtf8(firstBraille + bits, lines[row]);
      }
    }
  }
  return lines;
}

}  // namespace korumba
