#include "print/clock_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace korumba {
namespace {

constexpr std::string_view degreeSign = "\u00b0";

}  // namespace

std::string LongitudeText(double longitudeDegrees) {
  std::array<char, 64> digits;
  const auto result = std::to_chars(digits.begin(), digits.end(), std::fabs(longitudeDegrees),
                                    std::chars_format::fixed);
  std::string number(digits.data(), result.ptr);
  std::replace(number.begin(), number.end(), '.', ',');
  const std::string text = "Longitud " + number + std::string(degreeSign);
  if (longitudeDegrees > 0) return text + " E";
  if (longitudeDegrees < 0) return text + " O";
  return text;
}

std::string ClockTimeText(const ClockYear& clock) {
  if (clock.clock.zone.IsFixed()) return "hora oficial " + clock.clock.zone.Name();
  const std::vector<int> offsets = OffsetsOfYear(clock);
  std::string names;
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (i > 0) names += i + 1 == offsets.size() ? " y " : ", ";
    names += OffsetName(offsets[i], true);
  }
  if (offsets.size() == 2) names += " en verano";
  return "hora oficial de " + clock.clock.zone.Name() + " (" + names + ")";
}

}  // namespace korumba
