#include "export/horizon_file.h"

#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "base/printable.h"
#include "base/utf8.h"
#include "input/file_input.h"

namespace korumba {
namespace {

constexpr std::string_view bearingName = "bearing_deg";
constexpr std::string_view altitudeName = "altitude_deg";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// A value is shown in a message up to this many bytes: a line of the file can be as long as the
// file.
constexpr size_t longestShownValue = 40;

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The values of a line, split at its commas and trimmed.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(Trimmed(line.substr(start, comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// A value of the file in double quotes, shortened if it is long and without its control
// characters.
std::string Quoted(std::string_view value) {
  std::string quoted = "\"";
  if (value.size() <= longestShownValue) return quoted.append(Printable(value)).append("\"");
  size_t end = longestShownValue;
  // Not in the middle of a UTF-8 sequence.
  while (end > 0 && IsUtf8Continuation(static_cast<unsigned char>(value[end]))) --end;
  return quoted.append(Printable(value.substr(0, end))).append("...\"");
}

// A number in degrees as the file writes it: an optional sign, digits, and a decimal point with
// more digits; no exponent, no comma, no "inf" or "nan". One too large for a double is infinite,
// and so out of every range; one too near to zero is 0.
std::optional<double> DecimalNumber(std::string_view text) {
  std::string_view magnitude = text;
  if (magnitude.starts_with('+') || magnitude.starts_with('-')) magnitude.remove_prefix(1);
  bool hasDigit = false;
  bool hasPoint = false;
  for (const char c : magnitude) {
    if (c >= '0' && c <= '9') {
      hasDigit = true;
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (!hasDigit) return std::nullopt;
  // from_chars takes a minus sign but no plus.
  if (text.starts_with('+')) text = magnitude;
  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (result.ptr != text.data() + text.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    const bool wholePart = magnitude.find_first_of("123456789") < magnitude.find('.');
    if (!wholePart) return 0.0;
    return text.starts_with('-') ? -std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::infinity();
  }
  if (result.ec != std::errc()) return std::nullopt;
  return value + 0.0;  // -0 is 0
}

// One value of a point, or what is wrong with it.
std::optional<double> PointValue(std::string_view text, std::string_view name, double largest,
                                 std::string& problem) {
  const std::optional<double> value = DecimalNumber(text);
  if (!value) {
    problem = std::string(name) + " no es un número con punto decimal: " + Quoted(text);
  } else if (*value < 0 || *value > largest) {
    problem = std::string(name) + " fuera de 0 a " + std::to_string(static_cast<int>(largest)) +
              ": " + Quoted(text);
  } else {
    return value;
  }
  return std::nullopt;
}

// The parser's state over the lines of the file.
class HorizonParser {
 public:
  // What is wrong with line (number lineNumber, not a comment), or an empty string.
  std::string TakeLine(std::string_view line, int lineNumber);
  // What is wrong once all the lines are in, or an empty string.
  std::string Finish() const;
  std::vector<SkylinePoint> TakePoints() { return std::move(points_); }
  bool SawHeader() const { return headerLine_ > 0; }
  int headerLine() const { return headerLine_; }

 private:
  std::string TakeHeader(const std::vector<std::string_view>& fields, int lineNumber);

  int headerLine_ = 0;
  std::vector<SkylinePoint> points_;
  std::map<double, int> lineOfBearing_;  // bearings as taken, 360 as 0
};

std::string HorizonParser::TakeHeader(const std::vector<std::string_view>& fields, int lineNumber) {
  const std::string header = std::string(bearingName) + "," + std::string(altitudeName);
  if (fields.size() == 2 && fields[0] == bearingName && fields[1] == altitudeName) {
    headerLine_ = lineNumber;
    return "";
  }
  if (fields.size() == 2 && DecimalNumber(fields[0]) && DecimalNumber(fields[1])) {
    return "falta la cabecera " + header + " antes de los puntos";
  }
  return "la cabecera debe ser " + header;
}

std::string HorizonParser::TakeLine(std::string_view line, int lineNumber) {
  const std::vector<std::string_view> fields = Fields(line);
  if (!SawHeader()) return TakeHeader(fields, lineNumber);
  if (fields.size() != 2) {
    return "se esperaban 2 valores, " + std::string(bearingName) + "," + std::string(altitudeName) +
           ", y hay " + std::to_string(fields.size()) + " (los decimales van con punto)";
  }
  if (points_.size() == static_cast<size_t>(mostHorizonPoints)) {
    return "más de " + std::to_string(mostHorizonPoints) + " puntos";
  }
  std::string problem;
  const std::optional<double> bearing = PointValue(fields[0], bearingName, 360, problem);
  if (!bearing) return problem;
  const std::optional<double> altitude = PointValue(fields[1], altitudeName, 90, problem);
  if (!altitude) return problem;
  const double north = *bearing == 360 ? 0 : *bearing;
  const auto [earlier, isNew] = lineOfBearing_.emplace(north, lineNumber);
  if (!isNew) {
    return std::string(bearingName) + " repetido: " + Quoted(fields[0]) + " ya está en la línea " +
           std::to_string(earlier->second) + (north == 0 ? " (0 y 360 son el norte)" : "");
  }
  points_.push_back({north, *altitude});
  return "";
}

std::string HorizonParser::Finish() const {
  if (!SawHeader()) return "el archivo está vacío: falta la cabecera bearing_deg,altitude_deg";
  if (points_.empty()) return "no hay ningún punto tras la cabecera";
  return "";
}

std::string Located(std::string_view fileName, int lineNumber, const std::string& problem) {
  std::string message = Printable(fileName);
  if (lineNumber > 0) message.append(":").append(std::to_string(lineNumber));
  return message.append(": ").append(problem);
}

}  // namespace

Result<Skyline> ParseHorizonFile(std::string_view text, std::string_view fileName) {
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  HorizonParser parser;
  int lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    if (std::string problem = parser.TakeLine(line, lineNumber); !problem.empty()) {
      return Failure{Located(fileName, lineNumber, problem)};
    }
  }
  if (std::string problem = parser.Finish(); !problem.empty()) {
    return Failure{Located(fileName, parser.headerLine(), problem)};
  }
  return Skyline(parser.TakePoints());
}

Result<Skyline> ReadHorizonFile(const std::string& path) {
  const Result<std::string> file = ReadFileUpTo(path, largestHorizonFile);
  if (!file) return Failure{file.error()};
  return ParseHorizonFile(*file, path);
}

}  // namespace korumba
