#include "sunpath/civil_almanac.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace korumba {
namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr double secondsInDay = 86400;
constexpr double minuteInDays = 1.0 / 1440;
constexpr double sunHalfWidthDegrees = 16.0 / 60;

// The site's clock: the offset from UT at any moment, the zone's or, without one, the
// equation of time's, which makes true solar time at the prime meridian.
class CivilClock {
 public:
  CivilClock(const TimeZone* zone, const SunOverDays& sun) : zone_(zone), sun_(sun) {}

  int OffsetSeconds(double julianDayUt) const {
    const double days = julianDayUt - unixEpochJulianDay;
    if (zone_) return zone_->OffsetAt(static_cast<std::int64_t>(std::floor(days * secondsInDay)));
    const long day = static_cast<long>(std::floor(days));
    return static_cast<int>(
        std::lround(sun_.Around(day).At(days - day).equationOfTimeMinutes * 60));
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
    return {day, (local - day) * 24, offset};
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

class SkylineWatch {
 public:
  SkylineWatch(const SolarSite& site, Skyline skyline) : view_(site), skyline_(std::move(skyline)) {
    double lowest = 90;
    double highest = 0;
    for (const SkylinePoint& point : skyline_.points()) {
      lowest = std::min(lowest, point.altitude);
      highest = std::max(highest, point.altitude);
    }
    if (skyline_.points().empty()) lowest = highest = 0;
    // The sun climbs or sinks at most a quarter of a degree a minute: within a step of a quarter
    // hour, two ends clear of the skyline's band by 2° leave no moment in the band between them.
    low_ = TrueAltitudeShowingOver(lowest) - 2;
    high_ = TrueAltitudeShowingOver(highest) + 2;
  }

  // The sun seen from from to to, day fractions of days's middle day.
  SkylineSun Watch(const SunAroundDay& days, double from, double to) const {
    SkylineSun result;
    double begin = from;
    bool seenBefore = Seen(days, from);
    constexpr int minutesInStep = 15;
    for (double stepStart = from; stepStart < to; stepStart += minutesInStep * minuteInDays) {
      const double stepEnd = std::min(to, stepStart + minutesInStep * minuteInDays);
      const double altitudeAtStart = view_.Locate(days.At(stepStart)).trueAltitudeDegrees;
      const double altitudeAtEnd = view_.Locate(days.At(stepEnd)).trueAltitudeDegrees;
      const bool clear = (altitudeAtStart < low_ && altitudeAtEnd < low_) ||
                         (altitudeAtStart > high_ && altitudeAtEnd > high_);
      const double step = clear ? stepEnd - stepStart : minuteInDays;
      for (double before = stepStart; before < stepEnd - step / 2; before += step) {
        const double after = std::min(stepEnd, before + step);
        if (Seen(days, after) == seenBefore) continue;
        const double moment = MomentOfChange(days, before, after, seenBefore);
        if (seenBefore) {
          result.hours += (moment - begin) * 24;
          result.lastBehind = days.JulianDay() + moment;
        } else {
          begin = moment;
          if (!result.firstOut) result.firstOut = days.JulianDay() + moment;
        }
        seenBefore = !seenBefore;
      }
    }
    if (seenBefore) result.hours += (to - begin) * 24;
    return result;
  }

 private:
  bool Seen(const SunAroundDay& days, double fraction) const {
    const SolarPosition sun = view_.Locate(days.At(fraction));
    return sun.trueAltitudeDegrees >
           TrueAltitudeShowingOver(skyline_.AltitudeAt(sun.azimuthDegrees));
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
  double low_;
  double high_;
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

double TrueAltitudeShowingOver(double altitudeDegrees) {
  const auto bennett = [](double altitude) {
    return 1 / std::tan((altitude + 7.31 / (altitude + 4.4)) * degree);
  };
  const double horizonRefraction = -riseAltitudeDegrees - sunHalfWidthDegrees;
  return altitudeDegrees - sunHalfWidthDegrees -
         horizonRefraction * bennett(altitudeDegrees) / bennett(0);
}

std::vector<AlmanacDay> ComputeAlmanac(const SolarSite& site, const Skyline& skyline, int year,
                                       const TimeZone* zone) {
  const long newYear = UnixDayOf({year, 1, 1});
  const int dayCount = DaysInYear(year);
  // A moment of a date at the site is within a day and a half of that date in UT.
  const long firstUtDay = newYear - 2;
  const long lastUtDay = newYear + dayCount + 1;
  const SunOverDays sun(firstUtDay - 1, lastUtDay + 1);
  const CivilClock clock(zone, sun);
  std::vector<DateRecord> records(dayCount);
  const auto recordOf = [&](const CivilClock::Reading& reading) -> DateRecord* {
    const long index = reading.day - newYear;
    return index >= 0 && index < dayCount ? &records[index] : nullptr;
  };
  // The dates that the clock shows: no zone keeps a date for less than an hour.
  for (long hour = firstUtDay * 24; hour < (lastUtDay + 1) * 24; ++hour) {
    if (DateRecord* record = recordOf(clock.At(unixEpochJulianDay + hour / 24.0))) {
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
  std::vector<AlmanacDay> almanac;
  for (int index = 0; index < dayCount; ++index) {
    DateRecord& record = records[index];
    if (!record.shown) continue;
    AlmanacDay& day = record.day;
    day.date = DateOfUnixDay(newYear + index);
    if (!record.solarDay) {
      // A date too short for the noon to fall on it, as one that the clock leaves early.
      day.noonOffsetSeconds = clock.At(unixEpochJulianDay + newYear + index + 0.5).offsetSeconds;
      almanac.push_back(day);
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
    almanac.push_back(day);
  }
  return almanac;
}

}  // namespace korumba
