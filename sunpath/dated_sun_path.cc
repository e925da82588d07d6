#include "sunpath/dated_sun_path.h"

#include <cmath>
#include <optional>
#include <vector>

#include "base/angles.h"
#include "sunpath/site.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

// The other date of a curve is looked for this many days on either side of the table's one.
constexpr int searchDays = 5;

// The days between the noons at which the declination is computed in full.
constexpr int nodeSpacing = 10;

// The sun's declination at the mean noons at a longitude through a year and a little beyond,
// computed in full every nodeSpacing days and taken between by the cubic through the nearest
// four: within 0.0015° of the full computation, for the dates of a year's curves in half the
// computations (a tenth of a point on the page).
class NoonDeclinations {
 public:
  NoonDeclinations(int year, double eastLongitude)
      : firstDay_(UnixDayOf({year, 1, 1}) - 2 * nodeSpacing) {
    const long lastDay = firstDay_ + 4 * nodeSpacing + DaysInYear(year);
    for (long day = firstDay_; day <= lastDay; day += nodeSpacing) {
      const double noon = unixEpochJulianDay + static_cast<double>(day) + 0.5 - eastLongitude / 360;
      nodes_.push_back(ComputeGeocentricSun(noon, DeltaTSeconds(noon)).declinationDegrees);
    }
  }

  // The declination at the noon of unixDay, a day of the year.
  double At(long unixDay) const {
    const double t = static_cast<double>(unixDay - firstDay_) / nodeSpacing;
    const size_t node = static_cast<size_t>(t) - 1;      // the first of the four
    const double u = t - static_cast<double>(node + 1);  // 0 to 1 between the middle two
    const double a = nodes_[node], b = nodes_[node + 1], c = nodes_[node + 2], d = nodes_[node + 3];
    // Lagrange's cubic through the nodes at -1, 0, 1 and 2.
    return -a * u * (u - 1) * (u - 2) / 6 + b * (u + 1) * (u - 1) * (u - 2) / 2 -
           c * (u + 1) * u * (u - 2) / 2 + d * (u + 1) * u * (u - 1) / 6;
  }

  // The declination through unixDay: at its noon, and its change there by the noons on either
  // side.
  DateDeclination Through(long unixDay) const {
    return {At(unixDay), (At(unixDay + 1) - At(unixDay - 1)) / 2};
  }

 private:
  long firstDay_;
  std::vector<double> nodes_;
};

// The date of year nearest to a date of a common year: itself.
YearDate InYear(int year, CalendarDate date) { return {year, date.month, date.day}; }

DayCurveDates DatesOf(int dayIndex, int year, const NoonDeclinations& declinations) {
  const float index = static_cast<float>(dayIndex);
  const YearDate first = InYear(year, CalendarDateOf(SiteDayNumber(index)));
  DayCurveDates dates{first,
                      std::nullopt,
                      declinations.At(UnixDayOf(first)),
                      declinations.Through(UnixDayOf(first)),
                      {}};
  const std::optional<CalendarDate> other = SameCurveDate(index);
  if (!other) return dates;
  // The table's formula puts the other date within a few days of the sun's: the nearest
  // declination is looked for around it, across the end of the year too.
  const long around = UnixDayOf(InYear(year, *other));
  const long newYear = UnixDayOf({year, 1, 1});
  const long days = DaysInYear(year);
  const double own = dates.declination;
  struct Candidate {
    YearDate date;
    double declination;
    double excess;  // over the curve's own
  };
  const auto candidate = [&](long day) {
    const long inYear = newYear + ((day - newYear) % days + days) % days;
    const double declination = declinations.At(inYear);
    const YearDate date = DateOfUnixDay(inYear);
    return Candidate{date, declination, declination - own};
  };
  // Every other date lies days clear of the solstices, so that the declination runs one way
  // through the days looked at: the nearest is one of the two days between which it passes the
  // curve's own or, where it does not pass it among them, the last day towards it. The walk
  // steps a pair of days from the table's date towards that passage, two or three looks in place
  // of eleven; of two days as near, it keeps the earlier.
  long day = around;  // earlier's
  Candidate earlier = candidate(day);
  Candidate later = candidate(day + 1);
  const bool forward = std::fabs(later.excess) < std::fabs(earlier.excess);
  while ((earlier.excess < 0) == (later.excess < 0)) {
    if (forward && day + 1 < around + searchDays) {
      earlier = later;
      ++day;
      later = candidate(day + 1);
    } else if (!forward && day > around - searchDays) {
      later = earlier;
      --day;
      earlier = candidate(day);
    } else {
      break;
    }
  }
  const Candidate& best = std::fabs(later.excess) < std::fabs(earlier.excess) ? later : earlier;
  dates.second = best.date;
  dates.declination = (best.declination + own) / 2;
  dates.secondSun = declinations.Through(UnixDayOf(best.date));
  return dates;
}

}  // namespace

std::vector<DayCurveDates> DatesOfDayCurves(int year, double eastLongitude) {
  std::vector<DayCurveDates> dates;
  const NoonDeclinations declinations(year, eastLongitude);
  for (int d = 1; d <= lastDayIndex; ++d) dates.push_back(DatesOf(d, year, declinations));
  return dates;
}

DatedDaySky::DatedDaySky(const PassValues& values, const std::vector<DayCurveDates>& dates)
    : site_(SolarSite{NorthLatitudeOfTyped(values.latitude * values.radToDeg), 0}) {
  const double northLatitude = NorthLatitudeOfTyped(values.latitude * values.radToDeg);
  sinLatitude_ = std::sin(northLatitude * degree);
  cosLatitude_ = std::cos(northLatitude * degree);
  const auto atNoon = [](const DateDeclination& through) {
    return Sun{through, std::sin(through.atNoon * degree), std::cos(through.atNoon * degree)};
  };
  for (const DayCurveDates& date : dates) {
    days_.push_back({atNoon({date.declination, 0}), atNoon(date.firstSun), atNoon(date.secondSun),
                     date.second.has_value()});
  }
}

std::optional<TableSkyPoint> DatedDaySky::At(int dayIndex, double quarter, CurveSun which) const {
  const Sun& sun = SunOf(dayIndex, which);
  const double hours = quarter / 4;
  const double hourAngle = 15 * (hours - 12);
  // A sun more than a degree and a half below the horizon seen from the Earth's centre at its
  // noon's declination is more than a degree below it at its own, which runs on by under 0.25°
  // in half a day, and below it from the site too, whose parallax moves it by 9″ at most, where
  // the air refracts it not at all: the night's quarters are known from the sine of that
  // altitude alone, without locating them.
  static const double sinFarBelow = std::sin(-1.5 * degree);
  const double sinAltitude =
      sinLatitude_ * sun.sinAtNoon + cosLatitude_ * sun.cosAtNoon * std::cos(hourAngle * degree);
  if (sinAltitude < sinFarBelow) return std::nullopt;
  return AtDeclination(sun.through.DuringDay(hours), quarter);
}

std::optional<TableSkyPoint> DatedDaySky::AtDeclination(double declination, double quarter) const {
  // The sun of a declination at an hour angle: as LocateSun sees it from a site on the prime
  // meridian with the sidereal time at the hour angle and the right ascension at 0.
  const double hourAngle = 15 * (quarter / 4 - 12);
  const SolarPosition seen = site_.Locate(GeocentricSun{0, declination, hourAngle, 1, 0});
  if (seen.altitudeDegrees <= 0) return std::nullopt;
  return TableSkyPoint{seen.altitudeDegrees, TableAzimuthDegrees(seen.azimuthDegrees)};
}

SunPathTable ComputeDatedSunPathTable(const PassValues& values,
                                      const std::vector<DayCurveDates>& dates) {
  std::vector<int> days;
  for (int d = 1; d <= lastDayIndex; ++d) days.push_back(d);
  return ComputeDatedSunPathTable(DatedDaySky(values, dates), values.radToDeg, CurveSun::mean,
                                  days);
}

SunPathTable ComputeDatedSunPathTable(const DatedDaySky& sky, float radToDeg, CurveSun which,
                                      const std::vector<int>& days) {
  SunPathTable table;
  for (const int d : days) {
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      const std::optional<TableSkyPoint> sun = sky.At(d, q, which);
      table.sunAltitude[q][d] =
          sun ? static_cast<float>(sun->altitude / double{radToDeg}) : belowHorizon;
      table.sunAzimuth[q][d] =
          sun ? static_cast<float>(sun->azimuth / double{radToDeg}) : belowHorizon;
    }
  }
  return table;
}

}  // namespace korumba
