#include "display/print_using.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace korumba {

namespace {

struct Field {
  size_t start;
  size_t width;  // the '#' and the point
  int decimals;  // the '#' after the point
  bool hasPoint;
};

// The first run of '#' in format with at most one '.', which may also open it (".##").
std::optional<Field> FindField(std::string_view format) {
  size_t start = format.find('#');
  if (start == std::string_view::npos) return std::nullopt;
  if (start > 0 && format[start - 1] == '.') --start;
  Field field{start, 0, 0, false};
  size_t end = start;
  for (; end < format.size(); ++end) {
    if (format[end] == '.' && !field.hasPoint) {
      field.hasPoint = true;
    } else if (format[end] == '#') {
      field.decimals += field.hasPoint ? 1 : 0;
    } else {
      break;
    }
  }
  field.width = end - start;
  return field;
}

// The digits of |value| rounded half away from zero to the field's decimals, with the point.
// The scaling is done in long double, where the product of a double and a small power of ten
// is exact, so that a value is rounded by its own decimal expansion: 0.05 becomes 0.1.
std::string Magnitude(double value, const Field& field) {
  long double scale = 1;
  for (int i = 0; i < field.decimals; ++i) scale *= 10;
  const long double scaled = std::round(std::fabs(static_cast<long double>(value)) * scale);
  // At least one digit before the decimals. "%.0Lf" writes no point, so the locale does not
  // matter.
  const int width = field.decimals + 1;
  std::string digits(std::snprintf(nullptr, 0, "%0*.0Lf", width, scaled), '\0');
  std::snprintf(digits.data(), digits.size() + 1, "%0*.0Lf", width, scaled);
  if (!field.hasPoint) return digits;
  const size_t point = digits.size() - field.decimals;
  return digits.substr(0, point) + '.' + digits.substr(point);
}

std::string WithoutLeadingZero(std::string number) {
  const size_t zero = number.front() == '-' ? 1 : 0;
  if (number.compare(zero, 2, "0.") == 0) number.erase(zero, 1);
  return number;
}

// The value as the field shows it: right-aligned in the field's width. Where it does not fit,
// the zero before the point goes first, and then the whole value is shown behind a '%'.
std::string FieldText(double value, const Field& field) {
  const std::string number = std::string(value < 0 ? "-" : "") + Magnitude(value, field);
  if (number.size() <= field.width) return std::string(field.width - number.size(), ' ') + number;
  std::string shorter = WithoutLeadingZero(number);
  if (shorter.size() <= field.width) return shorter;
  return "%" + number;
}

std::string ShortestText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatUsing(std::string_view format, double value) {
  const std::optional<Field> field = FindField(format);
  if (!field) return std::string(format) + ShortestText(value);
  return std::string(format.substr(0, field->start)) + FieldText(value, *field) +
         std::string(format.substr(field->start + field->width));
}

}  // namespace korumba
