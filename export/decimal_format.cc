/*
 * Turns floating-point values into text with std::to_chars, into a caller's buffer or onto a line
 * of CSV.
 */
#include "export/decimal_format.h"

#include <array>
#include <charconv>

namespace korumba {

char* WriteSingle(float value, char* out) {
  // No zero byte ends the text, so the returned pointer is the only mark of where it stops.
  return std::to_chars(out, out + longestSingle, value, std::chars_format::general, 9).ptr;
}

char* WriteFixed2(double value, char* out) {
  return std::to_chars(out, out + longestFixed2, value, std::chars_format::fixed, 2).ptr;
}

void AppendCsvHours(std::string& text, std::optional<double> hours) {
  text += ',';
  if (!hours) return;
  std::array<char, 32> digits;
  // + 0.0: a length that rounds to zero is written "0.00", never "-0.00".
  const auto result =
      std::to_chars(digits.begin(), digits.end(), *hours + 0.0, std::chars_format::fixed, 2);
  text.append(digits.data(), result.ptr);
}

}  // namespace korumba
