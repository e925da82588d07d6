// A path of straight and cubic Bézier segments in a plane of any units: the page's points and a
// glyph's font units alike; the circle as such a path, and the one walk over its segments that
// every writer of paths takes.
#ifndef KORUMBA_BASE_BEZIER_PATH_H_
#define KORUMBA_BASE_BEZIER_PATH_H_

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace korumba {

// Sub-paths each begun by a move, perhaps closed. Point is a plain pair of x and y.
template <typename Point>
class BezierPath {
 public:
  enum class Verb : unsigned char { move, line, curve, close };

  void MoveTo(Point to) { Add(Verb::move, {to}); }
  void LineTo(Point to) { Add(Verb::line, {to}); }
  // A cubic Bézier segment from the current point through the control points first and second.
  void CurveTo(Point first, Point second, Point to) { Add(Verb::curve, {first, second, to}); }
  void Close() { verbs_.push_back(Verb::close); }

  bool empty() const { return verbs_.empty(); }
  // One verb per segment; a move and a line take one point, a curve three, a close none.
  const std::vector<Verb>& verbs() const { return verbs_; }
  const std::vector<Point>& points() const { return points_; }

 private:
  void Add(Verb verb, std::initializer_list<Point> points) {
    verbs_.push_back(verb);
    points_.insert(points_.end(), points);
  }

  std::vector<Verb> verbs_;
  std::vector<Point> points_;
};

// Adds to path a closed sub-path that follows the circle of centre and radius within a millionth
// of its radius in twelve cubic arcs, starting at its greatest x and turning from x towards y as
// the angle grows (clockwise on a page whose y grows downward).
template <typename Point>
void AddCircle(BezierPath<Point>& path, Point centre, double radius) {
  constexpr int arcs = 12;  // of 30 degrees: each cubic keeps within 4e-7 of the radius
  const double step = 2 * std::numbers::pi / arcs;
  // The control points of an arc of angle step lie along its end tangents, this far out.
  const double reach = radius * 4.0 / 3.0 * std::tan(step / 4);
  const auto at = [&](double angle, double along) {
    return Point{centre.x + radius * std::cos(angle) - along * std::sin(angle),
                 centre.y + radius * std::sin(angle) + along * std::cos(angle)};
  };
  path.MoveTo(at(0, 0));
  for (int arc = 0; arc < arcs; ++arc) {
    const double from = arc * step;
    const double to = (arc + 1) * step;
    path.CurveTo(at(from, reach), at(to, -reach), at(to, 0));
  }
  path.Close();
}

// Calls, for each segment of path in order, writer.Move(to), writer.Line(to),
// writer.Curve(first, second, to) or writer.Close().
template <typename Point, typename Writer>
void WalkPath(const BezierPath<Point>& path, Writer&& writer) {
  using Verb = typename BezierPath<Point>::Verb;
  const std::vector<Point>& points = path.points();
  size_t next = 0;
  for (const Verb verb : path.verbs()) {
    switch (verb) {
      case Verb::move:
        writer.Move(points[next++]);
        break;
      case Verb::line:
        writer.Line(points[next++]);
        break;
      case Verb::curve:
        writer.Curve(points[next], points[next + 1], points[next + 2]);
        next += 3;
        break;
      case Verb::close:
        writer.Close();
        break;
    }
  }
}

}  // namespace korumba

#endif  // KORUMBA_BASE_BEZIER_PATH_H_
