// The 640x480 two-colour graphics screen as a model, drawn through a world window. Colour 0 is
// the black background, colour 1 the white foreground; every drawing operation uses colour 1.
#ifndef KORUMBA_DISPLAY_GRAPHICS_SCREEN_H_
#define KORUMBA_DISPLAY_GRAPHICS_SCREEN_H_

#include <cstdint>
#include <vector>

namespace korumba {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
// The screen holds eight pixels a byte.
constexpr int screenBytesPerRow = screenWidth / 8;

struct PixelPosition {
  int column;
  int row;
  bool operator==(const PixelPosition&) const = default;
};

class GraphicsScreen {
 public:
  GraphicsScreen();

  // Sets every pixel to 0 and drops the world window, so that coordinates are pixels again.
  void Reset();
  // Sets every pixel to 0 and keeps the world window.
  void Clear();

  // Sets the world window with corners (x1, y1) and (x2, y2) in either order, world y growing
  // upward. The corners and the scales 639 / (xmax - xmin) and 479 / (ymax - ymin) are held as
  // singles. Fault 5 when the two x or the two y values are equal as singles; fault 6 when a
  // corner or a scale is beyond the range of a single. A faulting call leaves the window as it
  // was.
  void SetWorldWindow(double x1, double y1, double x2, double y2);

  // Returns the pixel of world point (x, y): column (x - xmin) * xs and row 479 - (y - ymin) * ys,
  // each rounded to the nearest integer, ties to even; without a window, x and y rounded the same
  // way. Faults 6 for a column or row outside -32768 to 32767, or not a number.
  PixelPosition ToPixel(double x, double y) const;

  // Draws a one-pixel line by the Bresenham rule, both ends included, cut off at the screen's
  // edges. Faults 6, drawing nothing, when an end's pixel is beyond 16 bits, as ToPixel does.
  void DrawLine(double x1, double y1, double x2, double y2);
  // Sets one pixel, or none when it lies off the screen. Faults 6 as ToPixel does.
  void PlotPoint(double x, double y);
  // Draws the outline of a circle around the centre's pixel by the midpoint rule, with a radius
  // of r * ys pixels rounded to the nearest integer and at least 1, across and up alike (without
  // a window, r pixels). Skips pixels off the screen. Faults 6 when the centre's pixel or the
  // rounded radius is beyond 16 bits.
  void DrawCircle(double x, double y, double r);

  // Returns the colour of one pixel, 0 or 1; needs column 0 to 639 and row 0 to 479.
  int PixelAt(int column, int row) const {
    return bits_[row * screenBytesPerRow + column / 8] >> (7 - column % 8) & 1;
  }
  // Returns the pixels as the screen holds them: row by row from the top, screenBytesPerRow bytes a
  // row, eight pixels a byte with the leftmost in the highest bit (the layout of a one-bit PNG
  // row).
  const std::vector<std::uint8_t>& bits() const { return bits_; }
  // Returns a copy of the pixels with one byte each, 0 or 1, row by row from the top:
  // screenWidth * screenHeight of them.
  std::vector<std::uint8_t> pixels() const;

 private:
  // Sets the pixel when it is on the screen.
  void SetPixel(int column, int row);
  // Sets a pixel that is on the screen.
  void SetPixelOnScreen(int column, int row) {
    bits_[row * screenBytesPerRow + column / 8] |= static_cast<std::uint8_t>(0x80 >> column % 8);
  }
  // Sets the eight pixels of a circle around centre that mirror the point (across, up) of its
  // first octant.
  void PlotCircleOctants(PixelPosition centre, int across, int up);

  // A 640x480 screen of bytes would be 300 KB to fault in for every process that draws a chart;
  // as bits it is 38 KB.
  std::vector<std::uint8_t> bits_;
  // No pixel has been drawn since the last clear (or since the screen was made): the next clear
  // has nothing to do.
  bool blank_ = true;
  bool hasWindow_ = false;
  float xMin_ = 0, yMin_ = 0, xScale_ = 1, yScale_ = 1;
};

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_GRAPHICS_SCREEN_H_
