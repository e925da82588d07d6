// The geometry of a page, in PostScript points from its top left corner, y growing downward:
// points, boxes, and polylines in pieces. Nothing here knows what is drawn.
#ifndef KORUMBA_PAGE_PAGE_GEOMETRY_H_
#define KORUMBA_PAGE_PAGE_GEOMETRY_H_

#include <vector>

namespace korumba {

// A point of the page, in points from the top left corner.
struct PagePoint {
  double x;
  double y;
};

// A rectangle of the page: left, top, right, bottom.
struct Box {
  double left;
  double top;
  double right;
  double bottom;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// A curve on the page as the pieces it is drawn in, each a polyline; a piece of one point is a
// dot.
using PageCurve = std::vector<std::vector<PagePoint>>;

}  // namespace korumba

#endif  // KORUMBA_PAGE_PAGE_GEOMETRY_H_
