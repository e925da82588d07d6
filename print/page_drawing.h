// A page as a list of what is drawn on it, in the order it is drawn: stroked and filled paths,
// texts in the charts' font, and stretches kept off some boxes. The labelled charts are drawn
// into one, and the PDF and SVG writers write it out; nothing here knows a file format.
//
// Coordinates are page points from the top left corner, y growing downward. Every stroke has
// round caps and round joins. The page is white beneath the first item.
#ifndef KORUMBA_PRINT_PAGE_DRAWING_H_
#define KORUMBA_PRINT_PAGE_DRAWING_H_

#include <string>
#include <variant>
#include <vector>

#include "print/chart_geometry.h"
#include "print/paper.h"

namespace korumba {

// A colour as red, green and blue from 0 to 1, and its opacity.
struct Colour {
  double red;
  double green;
  double blue;
  double opacity = 1;
};

constexpr Colour Grey(double level) { return {level, level, level, 1}; }

// A path of straight and cubic Bézier segments: sub-paths each begun by a move, perhaps closed.
class VectorPath {
 public:
  enum class Verb : unsigned char { move, line, curve, close };

  void MoveTo(PagePoint to);
  void LineTo(PagePoint to);
  // A cubic Bézier segment from the current point through the control points first and second.
  void CurveTo(PagePoint first, PagePoint second, PagePoint to);
  void Close();
  // Adds a closed sub-path that follows the circle of centre and radius within a millionth of
  // its radius, starting at its rightmost point and turning as the angle grows (clockwise on the
  // page).
  void AddCircle(PagePoint centre, double radius);

  bool empty() const { return verbs_.empty(); }
  // One verb per segment; a move and a line take one point, a curve three, a close none.
  const std::vector<Verb>& verbs() const { return verbs_; }
  const std::vector<PagePoint>& points() const { return points_; }

 private:
  std::vector<Verb> verbs_;
  std::vector<PagePoint> points_;
};

// A path stroked in colour with a line width in points.
struct StrokedPath {
  VectorPath path;
  Colour colour;
  double width;
};

// A path filled in colour by the non-zero winding rule, or by even-odd.
struct FilledPath {
  VectorPath path;
  Colour colour;
  bool evenOdd = false;
};

// What is drawn from here to the matching ClipEnd leaves the holes untouched.
struct ClipBegin {
  std::vector<Box> holes;
};
struct ClipEnd {};

// Returns the part of page outside every hole as boxes that neither overlap nor touch inside
// (band by band from the top, each band's boxes from the left; a box runs down through the bands
// that have it alike). Its union is the page less the union of the holes, so that a writer clips
// with plain boxes, which every reader of PDF and SVG fills alike, whether or not holes overlap.
std::vector<Box> ClipRegion(const PageSize& page, const std::vector<Box>& holes);

// Returns whether a and b hold the same boxes in the same order.
bool SameBoxes(const std::vector<Box>& a, const std::vector<Box>& b);

// A line of text in the charts' font (print_fonts.h), regular or bold, of size points, starting
// at origin on its baseline.
struct TextRun {
  std::string text;  // UTF-8
  bool bold;
  double size;
  PagePoint origin;
  Colour colour;
};

using DrawingItem = std::variant<StrokedPath, FilledPath, ClipBegin, ClipEnd, TextRun>;

struct PageDrawing {
  PageSize page;
  std::vector<DrawingItem> items;
  // What the drawing shows, as a file's properties name it ("Carta polar · Latitud 34,5° S ·
  // hora solar verdadera"); may be empty.
  std::string title = {};
};

// Appends value as the writers write a coordinate: rounded to a thousandth (a third of a
// micrometre on the page), without trailing zeros or a trailing point, and 0 for -0. Faults
// (overflowError), writing nothing, for a value that no page has and no writer can write: one
// that is not finite, or whose digits with three decimals would take more than 32 characters
// (1e28 or more, -1e27 or less).
void AppendCoordinate(std::string& text, double value);

}  // namespace korumba

#endif  // KORUMBA_PRINT_PAGE_DRAWING_H_
