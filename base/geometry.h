// Plain sizes, shared by the rooms that fit a picture into a window.
#ifndef KORUMBA_BASE_GEOMETRY_H_
#define KORUMBA_BASE_GEOMETRY_H_

namespace korumba {

// A size counted in character cells: a window, or the part of it that a picture covers.
struct CellSize {
  int columns;
  int rows;
  bool operator==(const CellSize&) const = default;
};

// A size in pixels: an image, a window, or one character cell.
struct PixelSize {
  int width;
  int height;
  bool operator==(const PixelSize&) const = default;
};

}  // namespace korumba

#endif  // KORUMBA_BASE_GEOMETRY_H_
