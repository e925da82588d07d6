#include "sunpath/dated_sun_path.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "base/angles.h"
#include "sunpath/site.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

// The other date of a curve is looked for this many days on either side of the table's one.
constexpr int searchDays = 5;

// The sun's declination at the mean noon at eastLongitude on date.
double NoonDeclination(YearDate date, double eastLongitude) {
  const double noon = JulianDayOfDate(date.year, date.month, date.day) + 0.5 - eastLongitude / 360;
  return ComputeGeocentricSun(noon, DeltaTSeconds(noon)).declinationDegrees;
}

// The date of year nearest to a date of a common year: itself.
YearDate InYear(int year, CalendarDate date) { return {year, date.month, date.day}; }

DayCurveDates DatesOf(int dayIndex, int year, double eastLongitude) {
  const float index = static_cast<float>(dayIndex);
  const YearDate first = InYear(year, CalendarDateOf(SiteDayNumber(index)));
  DayCurveDates dates{first, std::nullopt, NoonDeclination(first, eastLongitude)};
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
    const YearDate date = DateOfUnixDay(newYear + ((day - newYear) % days + days) % days);
    const double declination = NoonDeclination(date, eastLongitude);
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
  return dates;
}

}  // namespace

std::vector<DayCurveDates> DatesOfDayCurves(int year, double eastLongitude) {
  std::vector<DayCurveDates> dates;
  for (int d = 1; d <= lastDayIndex; ++d) dates.push_back(DatesOf(d, year, eastLongitude));
  return dates;
}

SunPathTable ComputeDatedSunPathTable(const PassValues& values,
                                      const std::vector<DayCurveDates>& dates) {
  // The sun of a declination at an hour angle: as LocateSun sees it from a site on the prime
  // meridian with the sidereal time at the hour angle and the right ascension at 0.
  const double northLatitude = NorthLatitudeOfTyped(values.latitude * values.radToDeg);
  const SunSeenFrom site(SolarSite{northLatitude, 0});
  // A sun more than a degree below the horizon seen from the Earth's centre is below it from the
  // site too, whose parallax moves it by 9″ at most, where the air refracts it not at all: the
  // night's quarters are known from the sine of that altitude alone, without locating them.
  const double sinLatitude = std::sin(northLatitude * degree);
  const double cosLatitude = std::cos(northLatitude * degree);
  const double sinFarBelow = std::sin(-1 * degree);
  SunPathTable table;
  for (int d = 1; d <= lastDayIndex; ++d) {
    const double declination = dates[d - 1].declination;
    const double sinDeclination = std::sin(declination * degree);
    const double cosDeclination = std::cos(declination * degree);
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      const double hourAngle = 15 * (q / 4.0 - 12);
      const double sinAltitude = sinLatitude * sinDeclination +
                                 cosLatitude * cosDeclination * std::cos(hourAngle * degree);
      std::optional<SolarPosition> sun;
      if (sinAltitude >= sinFarBelow)
        sun = site.Locate(GeocentricSun{0, declination, hourAngle, 1, 0});
      if (!sun || sun->altitudeDegrees <= 0) {
        table.sunAltitude[q][d] = belowHorizon;
        table.sunAzimuth[q][d] = belowHorizon;
        continue;
      }
      table.sunAltitude[q][d] = static_cast<float>(sun->altitudeDegrees / double{values.radToDeg});
      table.sunAzimuth[q][d] =
          static_cast<float>(TableAzimuthDegrees(sun->azimuthDegrees) / double{values.radToDeg});
    }
  }
  return table;
}

}  // namespace korumba
