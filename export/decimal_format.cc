#include "export/decimal_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace korumba {
namespace {

constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                  1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr std::uint32_t beyondNineDigits = 1'000'000'000;

// "00" to "99": the digits of a number are written two at a time.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last count digits of number (count 1 to 9), with the leading zeros.
char* WriteDigits(char* out, std::uint32_t number, int count) {
  char* const end = out + count;
  char* at = end;
  for (; count >= 2; count -= 2, number /= 100) {
    at -= 2;
    std::memcpy(at, digitPairs + 2 * (number % 100), 2);
  }
  if (count == 1) *--at = static_cast<char>('0' + number % 10);
  return end;
}

// How many digits number has, 1 for 0.
int DigitCount(std::uint64_t number) {
  int count = 1;
  for (; number >= 10; number /= 10) ++count;
  return count;
}

// x rounded to the nearest whole number, ties to even, for 0 <= x < 2^52: adding 2^52 leaves no
// bits for a fraction, and the addition rounds as the current rounding mode does, as printf and
// nearbyint do, without nearbyint's saving and restoring of the floating-point state.
double RoundToWhole(double x) {
  constexpr double noFraction = 0x1p52;
  return (x + noFraction) - noFraction;
}

// magnitude (at least 0, and times 100 below 10^15) times 100, rounded to a whole number and ties
// to even as printf rounds it, exactly: the double is a whole number of 53 bits times a power of
// two, and that number times 100 still fits in 64 bits, so the rounding is a shift of it.
std::uint64_t HundredthsOf(double magnitude) {
  constexpr int fractionBits = 52;
  constexpr int exponentBias = 1023 + fractionBits;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biasedExponent = static_cast<int>(bits >> fractionBits);
  std::uint64_t whole = bits & ((std::uint64_t{1} << fractionBits) - 1);
  // A subnormal has no hidden bit and the exponent of the smallest normal.
  if (biasedExponent != 0) whole |= std::uint64_t{1} << fractionBits;
  const int shift = exponentBias - std::max(biasedExponent, 1);  // magnitude = whole / 2^shift
  const std::uint64_t product = whole * 100;
  // Below 10^15 the magnitude is below 2^44: there is always a fraction to shift away. Beyond 61
  // bits of it, the product (below 2^60) is less than half of one.
  if (shift > 61) return 0;
  const std::uint64_t hundredths = product >> shift;
  const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return hundredths + (rest > half || (rest == half && hundredths % 2 == 1));
}

// "%.9g" through to_chars, for what the fast way below does not cover.
char* WriteSingleSlowly(float value, char* out) {
  return std::to_chars(out, out + longestSingle, value, std::chars_format::general, 9).ptr;
}

}  // namespace

char* WriteSingle(float value, char* out) {
  // Between 1e-4 and 1e9, "%.9g" writes the value without an exponent, rounded to the nearest
  // 10^(exponent - 8) and ties to even. A single has 24 significant bits and 5^12 takes 28, so
  // the value times 10^k for k up to 12 is exact as a double, and rounding it to a whole number
  // rounds exactly as printf does: the digits are right to the last one, ties included.
  const double magnitude = std::fabs(double{value});
  if (!(magnitude >= 1e-4 && magnitude < 1e9)) return WriteSingleSlowly(value, out);
  // The exponent of the leading digit, -4 to 8, found by exact comparisons: below 1 the value
  // times 10, 100, ... is as exact as the value times 10^k below.
  int exponent = 8;
  while (exponent > 0 && magnitude < powersOfTen[exponent]) --exponent;
  while (exponent <= 0 && exponent > -4 && magnitude * powersOfTen[-exponent] < 1) --exponent;
  auto digits = static_cast<std::uint32_t>(RoundToWhole(magnitude * powersOfTen[8 - exponent]));
  if (digits >= beyondNineDigits) {
    // Rounded up to the next power of ten.
    ++exponent;
    digits /= 10;
  }
  if (exponent > 8) return WriteSingleSlowly(value, out);
  if (std::signbit(value)) *out++ = '-';
  int decimals = 8 - exponent;
  while (decimals > 0 && digits % 10 == 0) {
    digits /= 10;
    --decimals;
  }
  if (exponent >= 0) {
    const auto scale = static_cast<std::uint32_t>(powersOfTen[decimals]);
    out = WriteDigits(out, digits / scale, exponent + 1);
    if (decimals == 0) return out;
    *out++ = '.';
    return WriteDigits(out, digits % scale, decimals);
  }
  *out++ = '0';
  *out++ = '.';
  for (int zero = exponent + 1; zero < 0; ++zero) *out++ = '0';
  return WriteDigits(out, digits, 9 - (8 - exponent - decimals));
}

char* WriteFixed2(double value, char* out) {
  const double magnitude = std::fabs(value);
  if (!(magnitude * 100 < 1e15)) {
    return std::to_chars(out, out + longestFixed2, value, std::chars_format::fixed, 2).ptr;
  }
  const std::uint64_t cents = HundredthsOf(magnitude);
  if (std::signbit(value)) *out++ = '-';
  const std::uint64_t whole = cents / 100;
  if (whole < beyondNineDigits) {
    out = WriteDigits(out, static_cast<std::uint32_t>(whole), DigitCount(whole));
  } else {
    out = std::to_chars(out, out + longestFixed2, whole).ptr;
  }
  *out++ = '.';
  return WriteDigits(out, static_cast<std::uint32_t>(cents % 100), 2);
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
