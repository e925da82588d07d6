#include "display/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/arithmetic.h"
#include "base/fault.h"

namespace korumba {

namespace {

constexpr int lastColumn = screenWidth - 1;
constexpr int lastRow = screenHeight - 1;

// Rounds to the nearest integer, ties to even (the default rounding mode), and checks that the
// result fits a 16-bit integer before it is converted: NaN and anything beyond fault 6.
int SixteenBitInteger(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -32768 && rounded <= 32767)) RaiseFault(overflowError);
  return static_cast<int>(rounded);
}

// One axis of a line between two pixels: where it starts, which way it goes (+1 or -1), how many
// pixels it moves along the axis, and how many pixels the screen has along it.
struct LineAxis {
  int start;
  int step;
  int length;
  int screenSize;
};

LineAxis MakeAxis(int from, int to, int screenSize) {
  return {from, to < from ? -1 : 1, std::abs(to - from), screenSize};
}

// The steps i of the major axis whose pixel lies on the screen, as [first, last] (empty when
// first > last).
std::pair<int, int> StepsOnScreen(const LineAxis& major) {
  if (major.step > 0) {
    return {std::max(0, -major.start), std::min(major.length, major.screenSize - 1 - major.start)};
  }
  return {std::max(0, major.start - (major.screenSize - 1)), std::min(major.length, major.start)};
}

// Bresenham's rule: at step i along the major axis the minor axis has moved by i * minor.length
// / major.length rounded to the nearest integer, ties away from the start. Written in closed form
// so that the steps off the screen are skipped without being walked: a line with its ends far
// off the screen costs no more than one across it, and lights exactly the same pixels.
// plot(majorCoordinate, minorCoordinate) is called for each pixel on the screen.
template <typename Plot>
void TraceLine(const LineAxis& major, const LineAxis& minor, Plot plot) {
  const auto [first, last] = StepsOnScreen(major);
  if (first > last) return;
  const long long twiceMajor = 2LL * major.length;
  const long long twiceMinor = 2LL * minor.length;
  const long long numerator = first * twiceMinor + major.length;
  int offset = static_cast<int>(numerator / twiceMajor);
  long long remainder = numerator % twiceMajor;
  for (int i = first; i <= last; ++i) {
    const int minorCoordinate = minor.start + minor.step * offset;
    if (minorCoordinate >= 0 && minorCoordinate < minor.screenSize) {
      plot(major.start + major.step * i, minorCoordinate);
    }
    remainder += twiceMinor;
    if (remainder >= twiceMajor) {
      remainder -= twiceMajor;
      ++offset;
    }
  }
}

}  // namespace

// The pixels start at 0 and blank_ says so: they are not filled a second time.
GraphicsScreen::GraphicsScreen() : bits_(screenBytesPerRow * screenHeight) {}

void GraphicsScreen::Reset() {
  Clear();
  hasWindow_ = false;
  xMin_ = yMin_ = 0;
  xScale_ = yScale_ = 1;
}

void GraphicsScreen::Clear() {
  // A mode switch followed by a clear, as the polar chart begins, fills the screen only once.
  if (blank_) return;
  std::fill(bits_.begin(), bits_.end(), 0);
  blank_ = true;
}

void GraphicsScreen::SetWorldWindow(double x1, double y1, double x2, double y2) {
  const float xMin = RoundToSingle(std::min(x1, x2));
  const float xMax = RoundToSingle(std::max(x1, x2));
  const float yMin = RoundToSingle(std::min(y1, y2));
  const float yMax = RoundToSingle(std::max(y1, y2));
  if (xMin == xMax || yMin == yMax) RaiseFault(illegalFunctionCall);
  const float xScale = RoundToSingle(lastColumn / (double{xMax} - double{xMin}));
  const float yScale = RoundToSingle(lastRow / (double{yMax} - double{yMin}));
  xMin_ = xMin;
  yMin_ = yMin;
  xScale_ = xScale;
  yScale_ = yScale;
  hasWindow_ = true;
}

PixelPosition GraphicsScreen::ToPixel(double x, double y) const {
  if (!hasWindow_) return {SixteenBitInteger(x), SixteenBitInteger(y)};
  return {SixteenBitInteger((x - double{xMin_}) * double{xScale_}),
          SixteenBitInteger(lastRow - (y - double{yMin_}) * double{yScale_})};
}

void GraphicsScreen::DrawLine(double x1, double y1, double x2, double y2) {
  blank_ = false;
  const PixelPosition from = ToPixel(x1, y1);
  const PixelPosition to = ToPixel(x2, y2);
  if (from == to) {
    SetPixel(from.column, from.row);
    return;
  }
  const LineAxis across = MakeAxis(from.column, to.column, screenWidth);
  const LineAxis down = MakeAxis(from.row, to.row, screenHeight);
  // Each pixel handed to the lambdas is on the screen already.
  if (across.length >= down.length) {
    TraceLine(across, down, [this](int column, int row) { SetPixelOnScreen(column, row); });
  } else {
    TraceLine(down, across, [this](int row, int column) { SetPixelOnScreen(column, row); });
  }
}

void GraphicsScreen::PlotPoint(double x, double y) {
  blank_ = false;
  const PixelPosition pixel = ToPixel(x, y);
  SetPixel(pixel.column, pixel.row);
}

void GraphicsScreen::DrawCircle(double x, double y, double r) {
  blank_ = false;
  const PixelPosition centre = ToPixel(x, y);
  const int radius = std::max(1, SixteenBitInteger(r * double{yScale_}));
  if (centre.column + radius < 0 || centre.column - radius > lastColumn ||
      centre.row + radius < 0 || centre.row - radius > lastRow) {
    return;
  }
  // The midpoint rule walks one eighth of the circle, from the rightmost point upward to the
  // diagonal; the other seven are its mirror images.
  int across = radius;
  int up = 0;
  int decision = 1 - radius;
  while (across >= up) {
    PlotCircleOctants(centre, across, up);
    ++up;
    if (decision < 0) {
      decision += 2 * up + 1;
    } else {
      --across;
      decision += 2 * (up - across) + 1;
    }
  }
}

void GraphicsScreen::PlotCircleOctants(PixelPosition centre, int across, int up) {
  for (const auto& [dx, dy] : {std::pair{across, up}, std::pair{up, across}}) {
    SetPixel(centre.column + dx, centre.row - dy);
    SetPixel(centre.column - dx, centre.row - dy);
    SetPixel(centre.column + dx, centre.row + dy);
    SetPixel(centre.column - dx, centre.row + dy);
  }
}

void GraphicsScreen::SetPixel(int column, int row) {
  if (column < 0 || column > lastColumn || row < 0 || row > lastRow) return;
  SetPixelOnScreen(column, row);
}

std::vector<std::uint8_t> GraphicsScreen::pixels() const {
  std::vector<std::uint8_t> pixels(screenWidth * screenHeight);
  for (int row = 0; row < screenHeight; ++row) {
    for (int column = 0; column < screenWidth; ++column) {
      pixels[row * screenWidth + column] = static_cast<std::uint8_t>(PixelAt(column, row));
    }
  }
  return pixels;
}

}  // namespace korumba
