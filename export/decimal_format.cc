#include "export/decimal_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korumba {
namespace {

constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                  1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr std::int64_t beyondNineDigits = 1'000'000'000;

// The last count digits of number (count 1 to 9), with the leading zeros.
void AppendDigits(std::string& text, std::int64_t number, int count) {
  std::array<char, 9> digits;
  for (int i = count - 1; i >= 0; --i, number /= 10) {
    digits[i] = static_cast<char>('0' + number % 10);
  }
  text.append(digits.data(), count);
}

// "%.9g" through to_chars, for what the fast way below does not cover.
void AppendSingleSlowly(std::string& text, float value) {
  std::array<char, 32> digits;
  const auto result =
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 9);
  text.append(digits.data(), result.ptr);
}

}  // namespace

void AppendSingle(std::string& text, float value) {
  // Between 1e-4 and 1e9, "%.9g" writes the value without an exponent, rounded to the nearest
  // 10^(exponent - 8) and ties to even. A single has 24 significant bits and 5^12 takes 28, so
  // the value times 10^k for k up to 12 is exact as a double, and nearbyint rounds it exactly as
  // printf does: the digits are right to the last one, ties included.
  const double magnitude = std::fabs(double{value});
  if (!(magnitude >= 1e-4 && magnitude < 1e9)) return AppendSingleSlowly(text, value);
  // The exponent of the leading digit, -4 to 8, found by exact comparisons: below 1 the value
  // times 10, 100, ... is as exact as the value times 10^k below.
  int exponent = 8;
  while (exponent > 0 && magnitude < powersOfTen[exponent]) --exponent;
  while (exponent <= 0 && exponent > -4 && magnitude * powersOfTen[-exponent] < 1) --exponent;
  auto digits = static_cast<std::int64_t>(std::nearbyint(magnitude * powersOfTen[8 - exponent]));
  if (digits >= beyondNineDigits) {
    // Rounded up to the next power of ten.
    ++exponent;
    digits /= 10;
  }
  if (exponent > 8) return AppendSingleSlowly(text, value);
  if (std::signbit(value)) text += '-';
  int decimals = 8 - exponent;
  while (decimals > 0 && digits % 10 == 0) {
    digits /= 10;
    --decimals;
  }
  if (exponent >= 0) {
    const int whole = exponent + 1;
    AppendDigits(text, digits / static_cast<std::int64_t>(powersOfTen[decimals]), whole);
    if (decimals > 0) {
      text += '.';
      AppendDigits(text, digits % static_cast<std::int64_t>(powersOfTen[decimals]), decimals);
    }
  } else {
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    AppendDigits(text, digits, 9 - (8 - exponent - decimals));
  }
}

void AppendFixed2(std::string& text, double value) {
  // A double has 53 significant bits and 100 takes 7: their product is exact in a long double of
  // 64, and so is its fraction, which rounds it to the nearest hundredth, ties to even, as printf
  // does (nearbyintl would do the same, many times slower).
  static_assert(std::numeric_limits<long double>::digits >= 64);
  const long double scaled = std::fabs(static_cast<long double>(value)) * 100;
  if (!(scaled < 1e15L)) {
    std::array<char, 400> digits;
    const auto result =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, 2);
    text.append(digits.data(), result.ptr);
    return;
  }
  auto cents = static_cast<std::int64_t>(scaled);
  const long double fraction = scaled - static_cast<long double>(cents);
  if (fraction > 0.5L || (fraction == 0.5L && cents % 2 == 1)) ++cents;
  if (std::signbit(value)) text += '-';
  std::array<char, 20> whole;
  text.append(whole.data(), std::to_chars(whole.begin(), whole.end(), cents / 100).ptr);
  text += '.';
  AppendDigits(text, cents % 100, 2);
}

}  // namespace korumba
