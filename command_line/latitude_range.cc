#include "command_line/latitude_range.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/printable.h"
#include "display/line_editor.h"
#include "flow/latitude.h"

namespace korumba {
namespace {

// The values of a range are held exactly, as whole numbers of billionths of a degree.
constexpr int mostDecimals = 9;
constexpr std::int64_t billion = 1'000'000'000;
// A step this long or longer gives one latitude; longer ones are taken as this, which keeps the
// arithmetic far from overflowing.
constexpr std::int64_t longestStep = 1000 * billion;

// What a part of the range holds.
struct Billionths {
  std::int64_t value = 0;
  bool tooManyDecimals = false;
};

// text, a number that ParseNumber accepts, in billionths; longestStep for a larger magnitude.
// The digits are taken as written, so "0.1" is exactly 100000000.
Billionths ToBillionths(std::string_view text) {
  bool negative = false;
  std::string digits;  // every digit before the exponent, the decimals included
  int exponent = 0;    // the value is digits times ten to this
  bool afterPoint = false;
  size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') break;
    if (c == '-') {
      negative = true;
    } else if (c == '.' || c == ',') {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      if (afterPoint) --exponent;
    }
  }
  if (at < text.size()) {
    // Beyond a few hundred, an exponent only says "far too large" or "far too small".
    int written = 0;
    bool negativeExponent = false;
    for (++at; at < text.size(); ++at) {
      if (text[at] == '-') {
        negativeExponent = true;
      } else if (text[at] >= '0' && text[at] <= '9') {
        written = std::min(written * 10 + (text[at] - '0'), 100000);
      }
    }
    exponent += negativeExponent ? -written : written;
  }
  // Zeros at either end say nothing of the value.
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.empty()) return {};
  const int scale = exponent + mostDecimals;  // the zeros after digits, in billionths
  if (scale < 0) return {0, true};
  // 13 digits or more of billionths is 1000 degrees or more.
  if (static_cast<int>(digits.size()) + scale > 13) return {negative ? -longestStep : longestStep};
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  for (int i = 0; i < scale; ++i) value *= 10;
  value = std::min(value, longestStep);
  return {negative ? -value : value};
}

// The shortest decimal that writes value billionths: "-34.5", "0.25", "90".
std::string DecimalName(std::int64_t value) {
  std::string name = value < 0 ? "-" : "";
  const std::int64_t magnitude = value < 0 ? -value : value;
  name += std::to_string(magnitude / billion);
  std::string decimals = std::to_string(magnitude % billion + billion).substr(1);
  decimals.erase(decimals.find_last_not_of('0') + 1);
  if (!decimals.empty()) name += "." + decimals;
  return name;
}

// Whether text has the shape of a number that ParseNumber takes, whatever its size: with every
// digit a zero, it is 0.
bool IsNumberShaped(std::string_view text) {
  std::string zeroed(text);
  for (char& c : zeroed) {
    if (c >= '0' && c <= '9') c = '0';
  }
  return ParseNumber(zeroed).has_value();
}

Failure RangeError(std::string_view text, std::string_view reason) {
  return {"--latitude " + Printable(text) + ": " + std::string(reason)};
}

}  // namespace

bool IsLatitudeRange(std::string_view text) { return text.find(':') != std::string_view::npos; }

Result<std::vector<NamedLatitude>> ParseLatitudeRange(std::string_view text) {
  const size_t first = text.find(':');
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  const std::string_view parts[] = {
      text.substr(0, first), text.substr(first + 1, second - first - 1),
      second == std::string_view::npos ? std::string_view() : text.substr(second + 1)};
  if (second == std::string_view::npos || parts[2].find(':') != std::string_view::npos) {
    return RangeError(text, "un intervalo se escribe DESDE:HASTA:PASO (Ej: -90:90:0.5)");
  }
  std::optional<double> numbers[3];
  for (int i = 0; i < 3; ++i) {
    numbers[i] = ParseNumber(parts[i]);
    // A number too large for a double is out of every range.
    if (!numbers[i] && IsNumberShaped(parts[i])) {
      numbers[i] = parts[i].find('-') == std::string_view::npos ? HUGE_VAL : -HUGE_VAL;
    }
    if (!numbers[i]) {
      return RangeError(text, "un intervalo se escribe DESDE:HASTA:PASO (Ej: -90:90:0.5)");
    }
  }
  if (!ParseLatitude(parts[0]) || !ParseLatitude(parts[1])) {
    return RangeError(text, "DESDE y HASTA deben estar entre -90 y 90");
  }
  const Billionths step = ToBillionths(parts[2]);
  if (std::isinf(*numbers[2]) && *numbers[2] > 0) {
    return RangeError(text, "el PASO es demasiado grande");
  }
  // A step too near to zero for a double is taken as 0 but is no 0 as typed.
  if (*numbers[2] == 0 && !std::signbit(*numbers[2]) && step.tooManyDecimals) {
    return RangeError(text, "el PASO es demasiado pequeño: el menor es 0.000000001");
  }
  if (*numbers[2] <= 0) return RangeError(text, "el PASO debe ser mayor que 0");
  if (*numbers[0] > *numbers[1]) return RangeError(text, "DESDE es mayor que HASTA");
  const Billionths from = ToBillionths(parts[0]);
  const Billionths to = ToBillionths(parts[1]);
  if (from.tooManyDecimals || to.tooManyDecimals || step.tooManyDecimals) {
    return RangeError(text, "cada número puede tener 9 decimales como máximo");
  }
  const std::int64_t count = (to.value - from.value) / step.value + 1;
  if (count > mostRangeLatitudes) {
    return RangeError(text, "son " + std::to_string(count) + " latitudes; el máximo es " +
                                std::to_string(mostRangeLatitudes));
  }
  std::vector<NamedLatitude> latitudes;
  latitudes.reserve(static_cast<size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    std::string name = DecimalName(from.value + i * step.value);
    const float degrees = *ParseLatitude(name);
    latitudes.push_back({std::move(name), degrees});
  }
  return latitudes;
}

}  // namespace korumba
