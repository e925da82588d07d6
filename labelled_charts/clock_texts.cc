#include "labelled_charts/clock_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace korumba {
namespace {

constexpr std::array<const char*, 12> monthNames{"ene", "feb", "mar", "abr", "may", "jun",
                                                 "jul", "ago", "sep", "oct", "nov", "dic"};

// "23 feb".
std::string DayText(YearDate date) {
  return std::to_string(date.day) + " " + monthNames[date.month - 1];
}

// The zone's time at the site's mean noon on each date of the year: a change of the clock never
// falls within the quarter hour between the mean noon and the solar one.
std::vector<ZoneTime> NoonTimesOfYear(const ClockYear& clock) {
  std::vector<ZoneTime> times;
  const int days = DaysInYear(clock.year);
  for (int day = 1; day <= days; ++day) {
    const long unixDay = UnixDayOf(DateInYear(clock.year, day));
    const double utcNoonHours = 12 - clock.clock.longitudeDegrees / 15;
    times.push_back(clock.clock.zone.TimeAt(std::int64_t{unixDay} * 86400 +
                                            static_cast<std::int64_t>(utcNoonHours * 3600)));
  }
  return times;
}

// Whether the zone keeps time at the first or the last second of a date by that time's clock.
bool KeptAtEdgeOf(const ClockYear& clock, YearDate date, ZoneTime time, bool first) {
  const std::int64_t localSecond = std::int64_t{UnixDayOf(date)} * 86400 + (first ? 0 : 86399);
  return clock.clock.zone.TimeAt(localSecond - time.offset) == time;
}

// "del 29 mar al 25 oct", each run of dates with time joined by " y ": from the date on which the
// clock changes to it to the date on which it changes back, as people give summer time's dates.
std::string RunsOf(const ClockYear& clock, const std::vector<ZoneTime>& times, ZoneTime time) {
  const int days = static_cast<int>(times.size());
  std::string text;
  for (int day = 0; day < days;) {
    if (times[day] != time) {
      ++day;
      continue;
    }
    int end = day;
    while (end + 1 < days && times[end + 1] == time) ++end;
    YearDate first = DateInYear(clock.year, day + 1);
    YearDate last = DateInYear(clock.year, end + 1);
    if (day > 0 && KeptAtEdgeOf(clock, DateInYear(clock.year, day), time, false)) {
      first = DateInYear(clock.year, day);
    }
    if (end + 1 < days && KeptAtEdgeOf(clock, DateInYear(clock.year, end + 2), time, true)) {
      last = DateInYear(clock.year, end + 2);
    }
    if (!text.empty()) text += " y ";
    text += "del " + DayText(first) + " al " + DayText(last);
    day = end + 1;
  }
  return text;
}

// The times of times, each once, in the order they first come.
std::vector<ZoneTime> DistinctTimes(const std::vector<ZoneTime>& times) {
  std::vector<ZoneTime> distinct;
  for (const ZoneTime& time : times) {
    if (std::find(distinct.begin(), distinct.end(), time) == distinct.end()) {
      distinct.push_back(time);
    }
  }
  return distinct;
}

// The time the zone keeps most of the year, standard time before summer time.
ZoneTime MainTime(const std::vector<ZoneTime>& times, const std::vector<ZoneTime>& distinct) {
  const auto days = [&times](ZoneTime time) {
    return std::count(times.begin(), times.end(), time);
  };
  return *std::max_element(distinct.begin(), distinct.end(), [&](ZoneTime a, ZoneTime b) {
    if (a.summerTime != b.summerTime) return a.summerTime;
    return days(a) < days(b);
  });
}

}  // namespace

std::string ClockTimeText(const ClockYear& clock) {
  if (clock.clock.zone.IsFixed()) return "hora oficial " + clock.clock.zone.Name();
  const std::vector<ZoneTime> times = NoonTimesOfYear(clock);
  const std::vector<ZoneTime> distinct = DistinctTimes(times);
  const ZoneTime main = MainTime(times, distinct);
  std::string names = OffsetName(main.offset, true);
  for (const ZoneTime& other : distinct) {
    if (other == main) continue;
    names += "; " + OffsetName(other.offset, true);
    // Summer time is an hour ahead of standard time; the database also marks the hour behind it
    // that some zones keep in winter (Dublin) or in Ramadan (Casablanca).
    if (other.summerTime && other.offset > main.offset) names += " en verano";
    if (other.localMeanTime) names += ", hora media local,";
    names += " " + RunsOf(clock, times, other);
  }
  return std::string(main.localMeanTime ? "hora media local de " : "hora oficial de ") +
         clock.clock.zone.Name() + " (" + names + ")";
}

int MainOffsetOfYear(const ClockYear& clock) {
  const std::vector<ZoneTime> times = NoonTimesOfYear(clock);
  return MainTime(times, DistinctTimes(times)).offset;
}

std::optional<std::string> OtherOffsetsLegend(const ClockYear& clock) {
  if (clock.clock.zone.IsFixed()) return std::nullopt;
  const std::vector<ZoneTime> times = NoonTimesOfYear(clock);
  const std::vector<ZoneTime> distinct = DistinctTimes(times);
  const ZoneTime main = MainTime(times, distinct);
  std::string names;
  for (const ZoneTime& other : distinct) {
    if (other.offset == main.offset) continue;
    if (!names.empty()) names += " y ";
    names += OffsetName(other.offset, true);
  }
  if (names.empty()) return std::nullopt;
  return "A trazos, las horas del reloj en " + names;
}

}  // namespace korumba
