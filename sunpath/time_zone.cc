#include "sunpath/time_zone.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>

#include "base/fault.h"

namespace korumba {

// The offsets of a zone for the moments from first to last (seconds since 1970-01-01 00:00 UTC):
// the offset at first and each change after it.
struct TimeZone::Offsets {
  struct Change {
    std::int64_t unixSeconds;  // the first second of the new offset
    ZoneTime time;
  };
  std::int64_t first;
  std::int64_t last;
  ZoneTime timeAtFirst;
  std::vector<Change> changes;  // in the order of time
};

namespace {

constexpr int secondsInHour = 3600;
constexpr std::int64_t secondsInDay = 24 * secondsInHour;
constexpr int largestOffsetHours = 14;
// A moment of a date at the site is within two days of that date in UTC; a week on either side
// of the year holds every moment that the site's clock asks about.
constexpr std::int64_t daysBesideYear = 7;
// The database's offsets are sampled this often and each change between two samples is halved
// down to its second: no zone of the database keeps an offset for less, from 1899 to 2201.
constexpr std::int64_t secondsBetweenSamples = 6 * secondsInHour;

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
  // The minus sign U+2212, as the charts' captions print an offset, or the hyphen.
  constexpr std::string_view minusSign = "\u2212";
  int sign = 1;
  if (name.starts_with(minusSign)) {
    sign = -1;
    name.remove_prefix(minusSign.size());
  } else if (name[0] == '+' || name[0] == '-') {
    sign = name[0] == '-' ? -1 : 1;
    name.remove_prefix(1);
  } else {
    return std::nullopt;
  }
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

// Whether the last part of a name of the database's shape names no place: the system's own zone
// (localtime), the rule that POSIX strings borrow (posixrules), the zone of a machine not yet set
// up (Factory).
bool NamesNoPlace(std::string_view name) {
  const std::string_view last = name.substr(name.rfind('/') + 1);
  return last == "localtime" || last == "posixrules" || last == "Factory";
}

// The folder of the database: the one TZDIR names, else the system's, as the C library takes it.
std::filesystem::path DatabaseFolder() {
  const char* folder = std::getenv("TZDIR");
  return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// Whether the file at path begins as every compiled zone does.
bool BeginsAsAZone(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::array<char, 4> magic{};
  std::ifstream(path, std::ios::binary).read(magic.data(), magic.size());
  return std::string_view(magic.data(), magic.size()) == "TZif";
}

// The C library keeps one time zone for the whole process, set by TZ and tzset(): whatever reads
// or changes TZ, TZDIR or that zone holds this lock, so that threads naming zones at once each
// sample their own.
std::mutex& ProcessZoneLock() {
  static std::mutex lock;
  return lock;
}

// Whether the database holds a zone of that name: a regular file in the folder that TZDIR names
// (the C library reads the zone from there), else in the system's, that begins as every compiled
// zone does. The database's folder holds text files too (leapseconds), which the C library would
// silently take for UTC. Needs the lock.
bool DatabaseHolds(std::string_view name) { return BeginsAsAZone(DatabaseFolder() / name); }

// Whether the C library read the process's zone from its file. A file it cannot read it takes
// for a POSIX rule named by the zone's name, with no name for summer time, where every zone it
// reads has one (the winter name again where there is no summer). Needs the lock.
bool ProcessZoneReadFromFile() { return tzname[1] != nullptr && tzname[1][0] != '\0'; }

// The process's zone set to a zone of the database for the life of the value, and put back as it
// was (TZ unset if it was) at its end. Needs the lock.
class ProcessZoneSetting {
 public:
  explicit ProcessZoneSetting(std::string_view name) {
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    // The colon asks for the zone's file, never a POSIX rule read from the name itself.
    setenv("TZ", (":" + std::string(name)).c_str(), 1);
    tzset();
  }
  ~ProcessZoneSetting() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ProcessZoneSetting(const ProcessZoneSetting&) = delete;
  ProcessZoneSetting& operator=(const ProcessZoneSetting&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The time of the process's zone at unixSeconds: its offset, whether the database marks it as
// summer time, and whether it is local mean time, which the database abbreviates "LMT". Needs
// the lock.
ZoneTime ProcessTimeAt(std::int64_t unixSeconds) {
  const std::time_t moment = unixSeconds;
  std::tm local;
  // The years of the clock are far inside what the C library can convert.
  if (localtime_r(&moment, &local) == nullptr) RaiseFault(overflowError);
  return {static_cast<int>(local.tm_gmtoff), local.tm_isdst > 0,
          local.tm_zone != nullptr && std::string_view(local.tm_zone) == "LMT"};
}

int ProcessOffsetAt(std::int64_t unixSeconds) { return ProcessTimeAt(unixSeconds).offset; }

// The first second after before at which the process's zone no longer has offset, given that it
// has offset at before and not at after. Needs the lock.
std::int64_t FirstSecondOfChange(std::int64_t before, std::int64_t after, int offset) {
  while (after - before > 1) {
    const std::int64_t middle = before + (after - before) / 2;
    (ProcessOffsetAt(middle) == offset ? before : after) = middle;
  }
  return after;
}

// The seconds since 1970-01-01 00:00 UTC at the start of 1 January of year in UTC.
std::int64_t UnixSecondsOfNewYear(int year) {
  const std::chrono::sys_days newYear{std::chrono::year(year) / std::chrono::January / 1};
  return newYear.time_since_epoch().count() * secondsInDay;
}

// The offsets of the process's zone from first to last, sampled and each change halved down to
// its second. Needs the lock.
TimeZone::Offsets SampleProcessZone(std::int64_t first, std::int64_t last) {
  TimeZone::Offsets offsets{first, last, ProcessTimeAt(first), {}};
  int offset = offsets.timeAtFirst.offset;
  for (std::int64_t known = first; known < last;) {
    const std::int64_t sample = std::min(known + secondsBetweenSamples, last);
    if (ProcessOffsetAt(sample) == offset) {
      known = sample;
      continue;
    }
    known = FirstSecondOfChange(known, sample, offset);
    const ZoneTime time = ProcessTimeAt(known);
    offset = time.offset;
    offsets.changes.push_back({known, time});
  }
  return offsets;
}

}  // namespace

TimeZone::TimeZone(std::string name, bool fixed, std::shared_ptr<const Offsets> offsets)
    : name_(std::move(name)), fixed_(fixed), offsets_(std::move(offsets)) {}

std::optional<TimeZone> TimeZone::Named(std::string_view name, int year) {
  if (const std::optional<int> offset = FixedOffset(name)) {
    using Limits = std::numeric_limits<std::int64_t>;
    return TimeZone(std::string(name), true,
                    std::make_shared<const Offsets>(
                        Offsets{Limits::min(), Limits::max(), {*offset, false, false}, {}}));
  }
  if (!IsDatabaseName(name) || NamesNoPlace(name)) return std::nullopt;
  const std::lock_guard lock(ProcessZoneLock());
  // The C library takes a zone that it cannot find or read for UTC without a word: a zone is
  // known when its file is there and the library could read it.
  if (!DatabaseHolds(name)) return std::nullopt;
  const ProcessZoneSetting setting(name);
  if (!ProcessZoneReadFromFile()) return std::nullopt;
  return TimeZone(std::string(name), false,
                  std::make_shared<const Offsets>(SampleProcessZone(
                      UnixSecondsOfNewYear(year) - daysBesideYear * secondsInDay,
                      UnixSecondsOfNewYear(year + 1) + daysBesideYear * secondsInDay)));
}

bool TimeZone::DatabaseInstalled() {
  const std::lock_guard lock(ProcessZoneLock());
  // Etc/UTC is in every installed database.
  return DatabaseHolds("Etc/UTC");
}

TimeZone::Refusal TimeZone::WhyRefused(std::string_view name) {
  if (FixedOffset(name) || !IsDatabaseName(name)) return {RefusalReason::unknown, ""};
  if (NamesNoPlace(name)) return {RefusalReason::notAPlace, ""};
  const std::lock_guard lock(ProcessZoneLock());
  const std::filesystem::path file = DatabaseFolder() / name;
  if (BeginsAsAZone(file)) return {RefusalReason::unreadableFile, file.string()};
  if (DatabaseHolds("Etc/UTC")) return {RefusalReason::unknown, ""};
  if (const char* folder = std::getenv("TZDIR")) return {RefusalReason::noDatabaseInTzdir, folder};
  return {RefusalReason::noDatabase, ""};
}

int TimeZone::OffsetAt(std::int64_t unixSeconds) const { return TimeAt(unixSeconds).offset; }

ZoneTime TimeZone::TimeAt(std::int64_t unixSeconds) const {
  if (unixSeconds < offsets_->first || unixSeconds > offsets_->last) {
    RaiseFault(subscriptOutOfRange);
  }
  const std::vector<Offsets::Change>& changes = offsets_->changes;
  const auto later = std::upper_bound(changes.begin(), changes.end(), unixSeconds,
                                      [](std::int64_t moment, const Offsets::Change& change) {
                                        return moment < change.unixSeconds;
                                      });
  return later == changes.begin() ? offsets_->timeAtFirst : std::prev(later)->time;
}

int CurrentLocalYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  const std::lock_guard lock(ProcessZoneLock());
  // The zone that TZ names now, not the one the C library last read.
  tzset();
  if (localtime_r(&now, &local) == nullptr) RaiseFault(overflowError);
  return local.tm_year + 1900;
}

namespace {

// ":SS" of an offset's seconds, none when there are none, as 1900's local mean times have them.
std::string SecondsText(int magnitudeSeconds) {
  const int seconds = magnitudeSeconds % 60;
  if (seconds == 0) return "";
  return {':', char('0' + seconds / 10), char('0' + seconds % 10)};
}

}  // namespace

std::string OffsetName(int offsetSeconds, bool typographic) {
  if (offsetSeconds == 0) return "UTC";
  const int magnitude = std::abs(offsetSeconds) / 60;
  std::string text = "UTC";
  text += offsetSeconds > 0 ? "+" : typographic ? "\u2212" : "-";
  text += std::to_string(magnitude / 60);
  const std::string seconds = SecondsText(std::abs(offsetSeconds));
  if (const int minutes = magnitude % 60; minutes != 0 || !seconds.empty()) {
    text += ':';
    text += {char('0' + minutes / 10), char('0' + minutes % 10)};
  }
  return text + seconds;
}

std::string OffsetClockText(int offsetSeconds) {
  const int magnitude = std::abs(offsetSeconds) / 60;
  const int hours = magnitude / 60;
  const int minutes = magnitude % 60;
  return std::string{offsetSeconds < 0 ? '-' : '+', char('0' + hours / 10),
                     char('0' + hours % 10),        ':',
                     char('0' + minutes / 10),      char('0' + minutes % 10)} +
         SecondsText(std::abs(offsetSeconds));
}

}  // namespace korumba
