#include "page/page_drawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace korumba {
namespace {

// Below a billion points every thousandth is a whole number that a double holds exactly, and the
// double of a thousandth of it stands far closer to it than half a thousandth.
constexpr double wholeThousandthsBelow = 1e12;

}  // namespace

std::vector<Box> ClipRegion(const PageSize& page, const std::vector<Box>& holes) {
  std::vector<double> edges = {0, page.height};
  for (const Box& hole : holes) {
    for (const double y : {hole.top, hole.bottom}) {
      if (y > 0 && y < page.height) edges.push_back(y);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<Box> region;
  // The boxes of the band above, which a box of the band below of the same width extends.
  std::vector<size_t> above;
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    const double top = edges[band];
    const double bottom = edges[band + 1];
    std::vector<std::pair<double, double>> covered;
    for (const Box& hole : holes) {
      if (hole.top < bottom && hole.bottom > top && hole.left < hole.right) {
        covered.push_back({hole.left, hole.right});
      }
    }
    std::sort(covered.begin(), covered.end());
    std::vector<size_t> here;
    double x = 0;
    const auto addGap = [&](double right) {
      if (right <= x) return;
      const auto same = std::find_if(above.begin(), above.end(), [&](size_t index) {
        return region[index].left == x && region[index].right == right;
      });
      if (same != above.end()) {
        region[*same].bottom = bottom;
        here.push_back(*same);
      } else {
        here.push_back(region.size());
        region.push_back({x, top, right, bottom});
      }
    };
    for (const auto& [left, right] : covered) {
      addGap(std::min(left, page.width));
      x = std::max(x, right);
    }
    addGap(page.width);
    above = std::move(here);
  }
  return region;
}

bool SameBoxes(const std::vector<Box>& a, const std::vector<Box>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Box& x, const Box& y) {
    return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
  });
}

void AppendCoordinate(std::string& text, double value) {
  const double thousandths = std::round(value * 1000);
  std::array<char, 32> digits;
  if (!(std::abs(thousandths) < wholeThousandthsBelow)) {
    // Beyond any page, or not a number: to_chars of the rounded double itself.
    const double rounded = thousandths / 1000;
    const auto result =
        std::to_chars(digits.begin(), digits.end(), rounded, std::chars_format::fixed, 3);
    char* end = result.ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    text.append(digits.data(), end - digits.data());
    return;
  }
  // The thousandths as a whole number, its digits with a point before the last three: the same
  // text as to_chars gives their double with three decimals, several times faster.
  const long long whole = static_cast<long long>(thousandths);
  const unsigned long long magnitude = whole < 0 ? -whole : whole;
  char* end = digits.data();
  if (whole < 0) *end++ = '-';
  end = std::to_chars(end, digits.end(), magnitude / 1000).ptr;
  if (const unsigned fraction = magnitude % 1000; fraction != 0) {
    end[0] = '.';
    end[1] = static_cast<char>('0' + fraction / 100);
    end[2] = static_cast<char>('0' + fraction / 10 % 10);
    end[3] = static_cast<char>('0' + fraction % 10);
    end += 4;
    while (end[-1] == '0') --end;
  }
  text.append(digits.data(), end - digits.data());
}

}  // namespace korumba
