#include "sunpath/civil_almanac.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/angles.h"
#include "base/work_in_parts.h"
#include "sunpath/sun_over_skyline.h"

namespace korumba {
namespace {

constexpr double secondsInDay = 86400;
constexpr double minuteInDays = 1.0 / 1440;

// The site's clock: the offset from UT at any moment, the zone's or, without one, the
// equation of time's, which makes true solar time at the prime meridian.
class CivilClock {
 public:
  CivilClock(const TimeZone* zone, const SunOverDays& sun) : zone_(zone), sun_(sun) {}

  int OffsetSeconds(double julianDayUt) const {
    const double days = julianDayUt - unixEpochJulianDay;
    if (zone_) return zone_->OffsetAt(static_cast<std::int64_t>(std::floor(days * secondsInDay)));
    const long day = static_cast<long>(std::floor(days));
    return static_cast<int>(std::lround(
        sun_.Around(day).At(days - static_cast<double>(day)).equationOfTimeMinutes * 60));
  }

  // A moment as the clock shows it: the day from 1970-01-01 and the hour within it.
  struct Reading {
    long day;
    double hour;
    int offsetSeconds;
  };
  Reading At(double julianDayUt) const {
    const int offset = OffsetSeconds(julianDayUt);
    const double local = julianDayUt - unixEpochJulianDay + offset / secondsInDay;
    const long day = static_cast<long>(std::floor(local));
    return {day, (local - static_cast<double>(day)) * 24, offset};
  }

 private:
  const TimeZone* zone_;
  const SunOverDays& sun_;
};

// The sun behind a skyline through a stretch of time: when it first comes out above it, when it
// last goes behind it, and how long it is seen.
struct SkylineSun {
  std::optional<double> firstOut;  // Julian days, UT
  std::optional<double> lastBehind;
  double hours = 0;
};

// The sun's course over the sky is slower than the sidereal turn of 0.2507° a minute: its
// altitude changes no faster, nor its azimuth faster than that over the cosine of its altitude.
constexpr double sunDegreesPerMinute = 0.26;
constexpr double minutesInDay = 1440;

class SkylineWatch {
 public:
  SkylineWatch(const SolarSite& site, Skyline skyline) : view_(site), skyline_(std::move(skyline)) {
    const Skyline::Range range = skyline_.RangeOver(0, 360);
    lowest_ = TrueAltitudeShowingOver(range.lowest);
    highest_ = TrueAltitudeShowingOver(range.highest);
  }

  // The sun seen from from to to, day fractions of days's middle day: looked at every minute of
  // each quarter hour from from, and where it comes out or goes behind between two looks, that
  // moment found within the minute. A stretch of minutes over which the sun's speed leaves it no
  // way to the skyline is passed over without looking at each one: what is found is what the looks
  // at every minute would find.
  SkylineSun Watch(const SunAroundDay& days, double from, double to) const {
    Minutes minutes;
    constexpr int minutesInStep = 15;
    for (double stepStart = from; stepStart < to; stepStart += minutesInStep * minuteInDays) {
      const double stepEnd = std::min(to, stepStart + minutesInStep * minuteInDays);
      for (double before = stepStart; before < stepEnd - minuteInDays / 2; before += minuteInDays) {
        minutes.push_back({before, std::min(stepEnd, before + minuteInDays)});
      }
    }
    const Moment start = MomentAt(days, from);
    Tally tally{{}, start.look.seen, from};
    if (!minutes.empty()) {
      Scan(days, minutes, start, MomentAt(days, minutes.back().end), 0, minutes.size(), tally);
    }
    if (tally.seen) tally.sun.hours += (to - tally.begin) * 24;
    return tally.sun;
  }

 private:
  // One look at the sun: where it stands and whether it is seen over the skyline.
  struct Look {
    double trueAltitude;
    double azimuth;
    bool seen;
  };
  struct Moment {
    double fraction;
    Look look;
  };
  // The minutes looked at, each from its start to its end.
  struct Minute {
    double start;
    double end;
  };
  using Minutes = std::vector<Minute>;
  // What the watch has found up to the moment it has reached, and whether the sun is seen there.
  struct Tally {
    SkylineSun sun;
    bool seen;
    double begin;  // when the sun last came out
  };

  Look LookAt(const SunAroundDay& days, double fraction) const {
    const SolarPosition sun = view_.Locate(days.At(fraction));
    return {sun.trueAltitudeDegrees, sun.azimuthDegrees,
            ShowsOverSkyline(skyline_, sun.trueAltitudeDegrees, sun.azimuthDegrees)};
  }

  Moment MomentAt(const SunAroundDay& days, double fraction) const {
    return {fraction, LookAt(days, fraction)};
  }

  bool Seen(const SunAroundDay& days, double fraction) const { return LookAt(days, fraction).seen; }

  // The minutes from first up to end, the sun known at the moment before the first (start), at
  // the end of the last (last), and tally up to start: each change between the end of a minute and
  // the one before is counted, in order, halving the stretch until the sun cannot change within a
  // part or a part is one minute.
  void Scan(const SunAroundDay& days, const Minutes& minutes, const Moment& start,
            const Moment& last, size_t first, size_t end, Tally& tally) const {
    if (end - first == 1) {
      if (last.look.seen != tally.seen) Count(days, minutes[first], tally);
      return;
    }
    if (Unchanging(start, last)) return;
    const size_t middle = first + (end - first) / 2;
    const Moment between = MomentAt(days, minutes[middle - 1].end);
    Scan(days, minutes, start, between, first, middle, tally);
    Scan(days, minutes, between, last, middle, end, tally);
  }

  // Counts the moment within minute when the sun comes out or goes behind.
  void Count(const SunAroundDay& days, const Minute& minute, Tally& tally) const {
    const double moment = MomentOfChange(days, minute.start, minute.end, tally.seen);
    SkylineSun& sun = tally.sun;
    if (tally.seen) {
      sun.hours += (moment - tally.begin) * 24;
      sun.lastBehind = days.JulianDay() + moment;
    } else {
      tally.begin = moment;
      if (!sun.firstOut) sun.firstOut = days.JulianDay() + moment;
    }
    tally.seen = !tally.seen;
  }

  // Whether the sun is seen, or hidden, all the way from one moment to another: the lowest and
  // highest it can reach in between, at its greatest speed, are clear of the skyline over every
  // bearing it can reach. Near the zenith, where the azimuth can turn at any speed, only the
  // skyline's lowest and highest points bound it.
  bool Unchanging(const Moment& from, const Moment& to) const {
    constexpr double margin = 1e-6;
    const double reach = sunDegreesPerMinute * (to.fraction - from.fraction) * minutesInDay;
    const double sum = from.look.trueAltitude + to.look.trueAltitude;
    const double lowestSun = (sum - reach) / 2;
    const double highestSun = (sum + reach) / 2;
    if (lowestSun > highest_ + margin || highestSun < lowest_ - margin) return true;
    const double steepest = std::max(-lowestSun, highestSun);
    if (steepest > 80) return false;
    const double turn = reach / std::cos(steepest * degree);
    const double across = std::remainder(to.look.azimuth - from.look.azimuth, 360.0);
    if (turn < std::abs(across)) return false;
    const double spread = (turn - std::abs(across)) / 2;
    const Skyline::Range range =
        skyline_.RangeOver(std::min(from.look.azimuth, from.look.azimuth + across) - spread,
                           std::abs(across) + 2 * spread);
    return lowestSun > TrueAltitudeShowingOver(range.highest) + margin ||
           highestSun < TrueAltitudeShowingOver(range.lowest) - margin;
  }

  // The moment between before and after when the sun comes out or goes behind, found by halving
  // to a few milliseconds: a skyline can rise as steeply as a wall, so the heights at the two
  // ends say little of where in between that happens.
  double MomentOfChange(const SunAroundDay& days, double before, double after,
                        bool seenBefore) const {
    constexpr int halvings = 14;
    for (int step = 0; step < halvings; ++step) {
      const double middle = (before + after) / 2;
      (Seen(days, middle) == seenBefore ? before : after) = middle;
    }
    return (before + after) / 2;
  }

  SunSeenFrom view_;
  Skyline skyline_;
  double lowest_;   // the true altitudes at which the sun shows over the skyline's lowest point
  double highest_;  // and its highest
};

// What the almanac gathers for one date of the year before it fills the date's row.
struct DateRecord {
  bool shown = false;
  std::optional<SunEvents> solarDay;  // the one whose transit falls on the date
  long utDay = 0;                     // the UT day of that solar day
  AlmanacDay day{};
};

// The hours with the sun above the horizon in a solar day.
double DayLength(const SunEvents& events, const SunAroundDay& days, const SkylineWatch& horizon) {
  if (events.rise && events.set) return (*events.set - *events.rise) * 24;
  if (!events.rise && !events.set)
    return events.transitAltitudeDegrees > riseAltitudeDegrees ? 24 : 0;
  const double transit = events.transit - days.JulianDay();
  return horizon.Watch(days, transit - 0.5, transit + 0.5).hours;
}

}  // namespace

SunOverDays SunOfAlmanacYear(int year) {
  // The solar days that ComputeAlmanac looks at, and one on either side.
  const long newYear = UnixDayOf({year, 1, 1});
  return SunOverDays(newYear - 3, newYear + DaysInYear(year) + 2);
}

std::vector<AlmanacDay> ComputeAlmanac(const SolarSite& site, const Skyline& skyline, int year,
                                       const TimeZone* zone) {
  return ComputeAlmanac(site, skyline, year, zone, SunOfAlmanacYear(year));
}

std::vector<AlmanacDay> ComputeAlmanac(const SolarSite& site, const Skyline& skyline, int year,
                                       const TimeZone* zone, const SunOverDays& sun) {
  const long newYear = UnixDayOf({year, 1, 1});
  const int dayCount = DaysInYear(year);
  // A moment of a date at the site is within a day and a half of that date in UT.
  const long firstUtDay = newYear - 2;
  const long lastUtDay = newYear + dayCount + 1;
  const CivilClock clock(zone, sun);
  std::vector<DateRecord> records(dayCount);
  const auto recordOf = [&](const CivilClock::Reading& reading) -> DateRecord* {
    const long index = reading.day - newYear;
    return index >= 0 && index < dayCount ? &records[index] : nullptr;
  };
  // The dates that the clock shows: no zone keeps a date for less than an hour.
  for (long hour = firstUtDay * 24; hour < (lastUtDay + 1) * 24; ++hour) {
    if (DateRecord* record =
            recordOf(clock.At(unixEpochJulianDay + static_cast<double>(hour) / 24.0))) {
      record->shown = true;
    }
  }
  for (long utDay = firstUtDay; utDay <= lastUtDay; ++utDay) {
    const SunEvents events = ComputeSunEvents(sun.Around(utDay), site);
    const CivilClock::Reading noon = clock.At(events.transit);
    if (DateRecord* record = recordOf(noon)) {
      record->solarDay = events;
      record->utDay = utDay;
      record->day.solarNoon = noon.hour;
      record->day.noonOffsetSeconds = noon.offsetSeconds;
    }
    if (events.rise) {
      const CivilClock::Reading rise = clock.At(*events.rise);
      DateRecord* record = recordOf(rise);
      if (record && !record->day.sunrise) record->day.sunrise = rise.hour;
    }
    if (events.set) {
      const CivilClock::Reading set = clock.At(*events.set);
      if (DateRecord* record = recordOf(set)) record->day.sunset = set.hour;
    }
  }
  const SkylineWatch horizon(site, Skyline());
  const SkylineWatch behindSkyline(site, skyline);
  // The dates' rows, each on its own: behind a skyline, each watches the sun through its day, a
  // few hundredths of a millisecond a date, and so the dates are shared among a few threads.
  const auto fill = [&](size_t, size_t firstIndex, size_t endIndex) {
    for (size_t index = firstIndex; index < endIndex; ++index) {
      DateRecord& record = records[index];
      if (!record.shown) continue;
      AlmanacDay& day = record.day;
      const long unixDay = newYear + static_cast<long>(index);
      day.date = DateOfUnixDay(unixDay);
      if (!record.solarDay) {
        // A date too short for the noon to fall on it, as one that the clock leaves early.
        day.noonOffsetSeconds =
            clock.At(unixEpochJulianDay + static_cast<double>(unixDay) + 0.5).offsetSeconds;
        continue;
      }
      const SunEvents& events = *record.solarDay;
      const SunAroundDay days = sun.Around(record.utDay);
      day.dayLength = DayLength(events, days, horizon);
      if (skyline.points().empty()) {
        day.firstSun = day.sunrise;
        day.lastSun = day.sunset;
        day.sunHours = day.dayLength;
      } else {
        const double transit = events.transit - days.JulianDay();
        const SkylineSun seen = behindSkyline.Watch(days, transit - 0.5, transit + 0.5);
        if (seen.firstOut) day.firstSun = clock.At(*seen.firstOut).hour;
        if (seen.lastBehind) day.lastSun = clock.At(*seen.lastBehind).hour;
        day.sunHours = seen.hours;
      }
    }
  };
  WorkInParts(static_cast<size_t>(dayCount), skyline.points().empty() ? 1 : 4, fill);
  std::vector<AlmanacDay> almanac;
  for (const DateRecord& record : records) {
    if (record.shown) almanac.push_back(record.day);
  }
  return almanac;
}

}  // namespace korumba
