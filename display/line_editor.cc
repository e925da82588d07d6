#include "display/line_editor.h"

#include <algorithm>
#include <charconv>

namespace korumba {

namespace {

bool IsPrintable(std::string_view key) { return key.size() == 1 && key[0] >= 32 && key[0] <= 126; }

void EraseLast(std::string& line, TextConsole& console) {
  line.pop_back();
  console.EraseBack();
}

// Applies one key to the line being typed and to its echo on the console.
void EditLine(std::string& line, std::string_view key, TextConsole& console) {
  if (key == escapeKey) {
    while (!line.empty()) EraseLast(line, console);
  } else if (key == backspaceKey || key == leftArrowKey) {
    if (!line.empty()) EraseLast(line, console);
  } else if (IsPrintable(key) && line.size() < static_cast<size_t>(maximumLineLength)) {
    line += key;
    console.PutCharacter(static_cast<std::uint8_t>(key[0]));
  }
}

// Reads a number's parts left to right and copies them in the form std::from_chars reads: no
// '+' in front, a point for the decimal comma, 'e' for the exponent's letter.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  // An optional sign.
  void Sign() {
    if (Accept("+-") == '-') copy_ += '-';
  }
  // A run of digits; returns its length.
  int Digits() {
    int count = 0;
    while (const char digit = Accept("0123456789")) {
      copy_ += digit;
      ++count;
    }
    return count;
  }
  // One of chars, copied as written; false when the next character is none of them.
  bool Mark(std::string_view chars, char written) {
    if (Accept(chars) == '\0') return false;
    copy_ += written;
    return true;
  }
  bool AtEnd() const { return at_ == text_.size(); }
  const std::string& copy() const { return copy_; }

 private:
  // The next character when it is one of chars, which it then passes; '\0' otherwise.
  char Accept(std::string_view chars) {
    if (at_ == text_.size() || chars.find(text_[at_]) == std::string_view::npos) return '\0';
    return text_[at_++];
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string copy_;
};

// Whether the number that NumberScanner copied ("-12.5e-3") is less than 1 in magnitude: its
// order of magnitude, the place of its first nonzero digit plus its exponent, is negative.
bool BelowOne(std::string_view number) {
  const size_t exponentMark = std::min(number.find('e'), number.size());
  const std::string_view mantissa = number.substr(0, exponentMark);
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;
  long long exponent = 0;
  if (exponentMark < number.size()) {
    const std::string_view digits = number.substr(exponentMark + 1);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    // An exponent beyond a long long outweighs any number of digits.
    if (result.ec != std::errc{}) return digits[0] == '-';
  }
  const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
  const auto place = static_cast<long long>(first);
  // 123.4 is of order 2, 0.001 of order -3.
  const long long order = place < point ? point - place - 1 : point - place;
  // order is no larger than the text is long: its negation cannot overflow, the sum could.
  return exponent < -order;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string LineEditor::InputLine(std::string_view prompt) {
  TextConsole& console = display_.console();
  console.PrintText(std::string(prompt) + "? ");
  console.SetCursorVisible(true);
  std::string line;
  for (std::string key = ReadKey(); key != enterKey; key = ReadKey()) EditLine(line, key, console);
  console.SetCursorVisible(false);
  console.PrintLine();
  return line;
}

std::string LineEditor::InputText(std::string_view prompt) {
  const std::string line = InputLine(prompt);
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find(',', first) - first);
}

std::string LineEditor::ReadKey() {
  terminal_.Show(display_);
  return terminal_.ReadKey();
}

std::optional<double> ParseNumber(std::string_view text) {
  NumberScanner scan(TrimBlanks(text));
  scan.Sign();
  int digits = scan.Digits();
  if (scan.Mark(".,", '.')) digits += scan.Digits();
  if (digits == 0) return std::nullopt;
  if (scan.Mark("EeDd", 'e')) {
    scan.Sign();
    if (scan.Digits() == 0) return std::nullopt;
  }
  if (!scan.AtEnd()) return std::nullopt;
  const std::string& number = scan.copy();
  double value;
  // The text holds no "inf" or "nan" by now: what from_chars gives back is finite. A value that
  // a double cannot hold is out of range, too large or too small.
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range && BelowOne(number)) {
    // Too small: it rounds to zero, as any value nearer to zero than the least double does.
    return number[0] == '-' ? -0.0 : 0.0;
  }
  if (result.ec != std::errc{}) return std::nullopt;
  return value;
}

}  // namespace korumba
