#include "print/page_drawing.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace korumba {
namespace {

// Twelve arcs of 30 degrees: each cubic keeps within 4e-7 of the radius of its circle.
constexpr int circleArcs = 12;

}  // namespace

void VectorPath::MoveTo(PagePoint to) {
  verbs_.push_back(Verb::move);
  points_.push_back(to);
}

void VectorPath::LineTo(PagePoint to) {
  verbs_.push_back(Verb::line);
  points_.push_back(to);
}

void VectorPath::CurveTo(PagePoint first, PagePoint second, PagePoint to) {
  verbs_.push_back(Verb::curve);
  points_.insert(points_.end(), {first, second, to});
}

void VectorPath::Close() { verbs_.push_back(Verb::close); }

void VectorPath::AddCircle(PagePoint centre, double radius) {
  const double step = 2 * std::numbers::pi / circleArcs;
  // The control points of an arc of angle step lie along its end tangents, this far out.
  const double reach = radius * 4.0 / 3.0 * std::tan(step / 4);
  const auto at = [&](double angle, double along) {
    return PagePoint{centre.x + radius * std::cos(angle) - along * std::sin(angle),
                     centre.y + radius * std::sin(angle) + along * std::cos(angle)};
  };
  MoveTo(at(0, 0));
  for (int arc = 0; arc < circleArcs; ++arc) {
    const double from = arc * step;
    const double to = (arc + 1) * step;
    CurveTo(at(from, reach), at(to, -reach), at(to, 0));
  }
  Close();
}

void AppendCoordinate(std::string& text, double value) {
  double rounded = std::round(value * 1000) / 1000;
  if (rounded == 0) rounded = 0;  // no "-0"
  std::array<char, 32> digits;
  const auto result =
      std::to_chars(digits.begin(), digits.end(), rounded, std::chars_format::fixed, 3);
  char* end = result.ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  text.append(digits.data(), end);
}

}  // namespace korumba
