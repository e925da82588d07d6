#include "sunpath/time_zone.h"

#include <cctz/time_zone.h>

#include <chrono>
#include <cstdlib>

namespace korumba {
namespace {

constexpr int secondsInHour = 3600;
constexpr int largestOffsetHours = 14;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of one or two digits at the front of text, taken off it; none without a digit.
std::optional<int> TakeNumber(std::string_view& text) {
  size_t length = 0;
  while (length < text.size() && length < 2 && IsDigit(text[length])) ++length;
  if (length == 0) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < length; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(length);
  return value;
}

// The offset in seconds of "UTC", "UTC-3", "UTC+5:30", "UTC+05:45"; none for anything else.
std::optional<int> FixedOffset(std::string_view name) {
  if (!name.starts_with("UTC")) return std::nullopt;
  name.remove_prefix(3);
  if (name.empty()) return 0;
  if (name[0] != '+' && name[0] != '-') return std::nullopt;
  const int sign = name[0] == '-' ? -1 : 1;
  name.remove_prefix(1);
  const std::optional<int> hours = TakeNumber(name);
  if (!hours) return std::nullopt;
  int minutes = 0;
  if (!name.empty()) {
    if (name[0] != ':') return std::nullopt;
    name.remove_prefix(1);
    const std::string_view minuteDigits = name;
    const std::optional<int> taken = TakeNumber(name);
    if (!taken || minuteDigits.size() != 2 || !name.empty() || *taken >= 60) return std::nullopt;
    minutes = *taken;
  }
  if (*hours > largestOffsetHours || (*hours == largestOffsetHours && minutes > 0)) {
    return std::nullopt;
  }
  return sign * (*hours * secondsInHour + minutes * 60);
}

// Whether name has the shape of a name in the database: parts of letters, digits, "_", "-" and
// "+" joined by "/", none of them "." or "..", nothing that reads as a path of its own.
bool IsDatabaseName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (!letter && !IsDigit(c) && c != '_' && c != '-' && c != '+') return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

struct TimeZone::Rules {
  cctz::time_zone zone;
};

TimeZone::TimeZone(std::string name, bool fixed, std::shared_ptr<const Rules> rules)
    : name_(std::move(name)), fixed_(fixed), rules_(std::move(rules)) {}

std::optional<TimeZone> TimeZone::Named(std::string_view name) {
  if (const std::optional<int> offset = FixedOffset(name)) {
    return TimeZone(
        std::string(name), true,
        std::make_shared<const Rules>(Rules{cctz::fixed_time_zone(std::chrono::seconds(*offset))}));
  }
  if (!IsDatabaseName(name)) return std::nullopt;
  cctz::time_zone zone;
  if (!cctz::load_time_zone(std::string(name), &zone)) return std::nullopt;
  return TimeZone(std::string(name), false, std::make_shared<const Rules>(Rules{zone}));
}

bool TimeZone::DatabaseInstalled() {
  cctz::time_zone zone;
  // CCTZ makes up UTC itself when it finds no database; Etc/UTC is only in the database.
  return cctz::load_time_zone("Etc/UTC", &zone);
}

int TimeZone::OffsetAt(std::int64_t unixSeconds) const {
  // The system clock counts from 1970-01-01 00:00 UTC.
  return rules_->zone.lookup(cctz::time_point<cctz::seconds>(cctz::seconds(unixSeconds))).offset;
}

int CurrentLocalYear() {
  const cctz::time_zone here = cctz::local_time_zone();
  return static_cast<int>(cctz::convert(std::chrono::system_clock::now(), here).year());
}

std::string OffsetName(int offsetSeconds, bool typographic) {
  if (offsetSeconds == 0) return "UTC";
  const int magnitude = std::abs(offsetSeconds) / 60;
  std::string text = "UTC";
  text += offsetSeconds > 0 ? "+" : typographic ? "\u2212" : "-";
  text += std::to_string(magnitude / 60);
  if (const int minutes = magnitude % 60; minutes != 0) {
    text += ':';
    text += {char('0' + minutes / 10), char('0' + minutes % 10)};
  }
  return text;
}

std::string OffsetClockText(int offsetSeconds) {
  const int magnitude = std::abs(offsetSeconds) / 60;
  const int hours = magnitude / 60;
  const int minutes = magnitude % 60;
  return {offsetSeconds < 0 ? '-' : '+', char('0' + hours / 10),  char('0' + hours % 10), ':',
          char('0' + minutes / 10),      char('0' + minutes % 10)};
}

}  // namespace korumba
