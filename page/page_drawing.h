// A page as a list of what is drawn on it, in the order it is drawn: stroked and filled paths,
// texts in the charts' font, and clips that keep what they hold off some boxes. The labelled charts
// are drawn into one, and the PDF and SVG writers write it out; nothing here knows a file format.
//
// Coordinates are page points from the top left corner, y growing downward. Every stroke has
// round caps and round joins. The page is white beneath the first item.
#ifndef KORUMBA_PAGE_PAGE_DRAWING_H_
#define KORUMBA_PAGE_PAGE_DRAWING_H_

#include <string>
#include <variant>
#include <vector>

#include "base/bezier_path.h"
#include "page/page_geometry.h"
#include "page/paper.h"

namespace korumba {

// A colour as red, green and blue from 0 to 1, and its opacity.
struct Colour {
  double red;
  double green;
  double blue;
  double opacity = 1;
};

constexpr Colour Grey(double level) { return {level, level, level, 1}; }

// A path of straight and cubic Bézier segments in page points; AddCircle adds a circle to it.
using VectorPath = BezierPath<PagePoint>;

// A path stroked in colour with a line width in points.
struct StrokedPath {
  VectorPath path;
  Colour colour;
  double width;
  double dash = 0;  // the length of each dash and of each gap in points; 0 for a solid line
};

// A path filled in colour by the non-zero winding rule, or by even-odd.
struct FilledPath {
  VectorPath path;
  Colour colour;
  bool evenOdd = false;
};

// Returns the part of page outside every hole as boxes that neither overlap nor touch inside
// (band by band from the top, each band's boxes from the left; a box runs down through the bands
// that have it alike). Its union is the page less the union of the holes, so that a writer clips
// with plain boxes, which every reader of PDF and SVG fills alike, whether or not holes overlap.
std::vector<Box> ClipRegion(const PageSize& page, const std::vector<Box>& holes);

// Returns whether a and b hold the same boxes in the same order.
bool SameBoxes(const std::vector<Box>& a, const std::vector<Box>& b);

// A line of text in the charts' font (fonts/font_files.h), regular or bold, of size points,
// starting at origin on its baseline.
struct TextRun {
  std::string text;  // UTF-8
  bool bold;
  double size;
  PagePoint origin;
  Colour colour;
};

struct DrawingItem;

// What is drawn of items leaves the holes untouched: a clip holds what it clips, so that every
// clip a writer opens it closes again.
struct Clipped {
  std::vector<Box> holes;
  std::vector<DrawingItem> items;
};

struct DrawingItem : std::variant<StrokedPath, FilledPath, Clipped, TextRun> {
  using variant::variant;
};

// Calls visit with each text of items, those within clips too, in the order they are drawn.
template <typename Visit>
void ForEachText(const std::vector<DrawingItem>& items, Visit&& visit) {
  for (const DrawingItem& item : items) {
    if (const auto* run = std::get_if<TextRun>(&item)) {
      visit(*run);
    } else if (const auto* clipped = std::get_if<Clipped>(&item)) {
      ForEachText(clipped->items, visit);
    }
  }
}

struct PageDrawing {
  PageSize page;
  std::vector<DrawingItem> items;
};

// Appends value as the writers write a coordinate: rounded to a thousandth (a third of a
// micrometre on the page), without trailing zeros or a trailing point, and 0 for -0.
void AppendCoordinate(std::string& text, double value);

}  // namespace korumba

#endif  // KORUMBA_PAGE_PAGE_DRAWING_H_
