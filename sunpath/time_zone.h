// The site's time zone: a zone of the system's IANA database (tzdata), or a fixed offset from
// UTC. The offsets of a zone of the database come from the C library's own time-zone code
// (localtime_r with the zone in TZ), found once for a year and held; this module is the only one
// that asks the C library, and nothing else computes an offset.
#ifndef KORUMBA_SUNPATH_TIME_ZONE_H_
#define KORUMBA_SUNPATH_TIME_ZONE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korumba {

// The time a zone keeps at a moment.
struct ZoneTime {
  int offset;          // seconds from UTC, east positive
  bool summerTime;     // the database marks it as daylight saving time (tm_isdst)
  bool localMeanTime;  // the database's "LMT": the mean time of the zone's place, before any
                       // standard time
  bool operator==(const ZoneTime&) const = default;
};

class TimeZone {
 public:
  // The zone that name names, with its offsets through year (1900 to 2200) and the week on
  // either side of it, or none: a fixed offset written as people write it, "UTC", "UTC-3" (three
  // hours behind UTC; the minus sign U+2212 as well as the hyphen), "UTC+5:30" or "UTC+05:45",
  // from UTC-14 to UTC+14 with minutes below 60;
  // or the name of a zone that the system's database holds, "America/Argentina/Buenos_Aires",
  // found in the folder that TZDIR names, else in /usr/share/zoneinfo. A name that could reach
  // outside the database (a path from the root, "." or ".." as a part, any character but letters,
  // digits, "_", "-" and "+") is none, as are the names of no place ("localtime", "posixrules",
  // "Factory"), any name that the database lacks, and a file that the C library cannot read.
  // Thread-safe: the process's TZ is set to the zone for the while and then put back as it was.
  static std::optional<TimeZone> Named(std::string_view name, int year);

  // Why Named refused a name.
  enum class RefusalReason {
    unknown,            // no zone has that name
    notAPlace,          // localtime, posixrules, Factory
    unreadableFile,     // its file begins as a zone's and then holds what no zone holds
    noDatabase,         // the system has no database (tzdata)
    noDatabaseInTzdir,  // TZDIR is set, and where it leads there is no database
  };
  struct Refusal {
    RefusalReason reason;
    std::string path;  // the unreadable file, or TZDIR's value
  };
  // Why Named refuses name now. Thread-safe.
  static Refusal WhyRefused(std::string_view name);

  // Whether the system's database can be read: false on a machine without tzdata, where only
  // the fixed offsets are zones. Thread-safe.
  static bool DatabaseInstalled();

  // The name as it was given.
  const std::string& Name() const { return name_; }
  // Whether the zone is a fixed offset, written as "UTC..." rather than a zone of the database.
  bool IsFixed() const { return fixed_; }

  // The offset from UTC in seconds, east positive, at the moment unixSeconds (seconds since
  // 1970-01-01 00:00 UTC): 10800 behind for -10800. A zone of the database needs a moment of
  // the year it was named for, or of the week on either side; any other raises the Fault
  // subscriptOutOfRange. Thread-safe: it only reads what Named found.
  int OffsetAt(std::int64_t unixSeconds) const;
  // The offset and its kind at unixSeconds, from the same moments and with the same fault as
  // OffsetAt. A fixed offset is neither summer time nor local mean time.
  ZoneTime TimeAt(std::int64_t unixSeconds) const;

  // The offsets that the zone holds, shared by its copies and never changed.
  struct Offsets;

 private:
  TimeZone(std::string name, bool fixed, std::shared_ptr<const Offsets> offsets);

  std::string name_;
  bool fixed_;
  std::shared_ptr<const Offsets> offsets_;
};

// The year of today's date by the system's clock, in the process's own time zone (TZ, else the
// system's, else UTC). Thread-safe.
int CurrentLocalYear();

// An offset from UTC in seconds as the clock's zone is written: "UTC", "UTC+1", "UTC-3",
// "UTC+5:30", "UTC-4:16:48" (seconds where it has them), with the minus sign U+2212 ("UTC−3")
// when typographic is true, else the hyphen.
std::string OffsetName(int offsetSeconds, bool typographic);

// The offset in seconds as almanacs write it, "+02:00", "-03:00", "+05:45", and "-04:16:48"
// where it has seconds.
std::string OffsetClockText(int offsetSeconds);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_TIME_ZONE_H_
