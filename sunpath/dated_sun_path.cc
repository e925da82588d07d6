#include "sunpath/dated_sun_path.h"

#include <cmath>
#include <vector>

#include "sunpath/site.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

// The sun's declination at the mean noon at eastLongitude on each date of year, from 1 January.
std::vector<double> NoonDeclinations(int year, double eastLongitude) {
  std::vector<double> declinations;
  const double newYear = JulianDayOfDate(year, 1, 1);
  for (int day = 0; day < DaysInYear(year); ++day) {
    const double noon = newYear + day + 0.5 - eastLongitude / 360;
    declinations.push_back(ComputeGeocentricSun(noon, DeltaTSeconds(noon)).declinationDegrees);
  }
  return declinations;
}

// The days from 1 January of its year to date.
int DayOfYearIndex(YearDate date) {
  return static_cast<int>(UnixDayOf(date) - UnixDayOf({date.year, 1, 1}));
}

DayCurveDates DatesOf(int dayIndex, int year, const std::vector<double>& declinations) {
  const float index = static_cast<float>(dayIndex);
  const CalendarDate date = CalendarDateOf(SiteDayNumber(index));
  const int first = DayOfYearIndex({year, date.month, date.day});
  DayCurveDates dates{DateInYear(year, first + 1), std::nullopt};
  if (!SameCurveDate(index)) return dates;
  const int days = static_cast<int>(declinations.size());
  // Whether the declination rises on a day, the year going round.
  const auto rising = [&](int day) {
    return declinations[(day + 1) % days] > declinations[(day + days - 1) % days];
  };
  int best = -1;
  for (int day = 0; day < days; ++day) {
    if (rising(day) == rising(first)) continue;
    if (best < 0 || std::fabs(declinations[day] - declinations[first]) <
                        std::fabs(declinations[best] - declinations[first])) {
      best = day;
    }
  }
  dates.second = DateInYear(year, best + 1);
  return dates;
}

}  // namespace

DayCurveDates DatesOfDayCurve(int dayIndex, int year, double eastLongitude) {
  return DatesOf(dayIndex, year, NoonDeclinations(year, eastLongitude));
}

SunPathTable ComputeDatedSunPathTable(const PassValues& values, double eastLongitude, int year) {
  const std::vector<double> declinations = NoonDeclinations(year, eastLongitude);
  // The sun of a declination at an hour angle: as LocateSun sees it from a site on the prime
  // meridian with the sidereal time at the hour angle and the right ascension at 0.
  const SunSeenFrom site(SolarSite{NorthLatitudeOfTyped(values.latitude * values.radToDeg), 0});
  SunPathTable table;
  for (int d = 1; d <= lastDayIndex; ++d) {
    const DayCurveDates dates = DatesOf(d, year, declinations);
    double declination = declinations[DayOfYearIndex(dates.first)];
    if (dates.second) declination = (declination + declinations[DayOfYearIndex(*dates.second)]) / 2;
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      const double hourAngle = 15 * (q / 4.0 - 12);
      const SolarPosition sun = site.Locate(GeocentricSun{0, declination, hourAngle, 1, 0});
      if (sun.altitudeDegrees <= 0) {
        table.sunAltitude[q][d] = belowHorizon;
        table.sunAzimuth[q][d] = belowHorizon;
        continue;
      }
      table.sunAltitude[q][d] = static_cast<float>(sun.altitudeDegrees / values.radToDeg);
      table.sunAzimuth[q][d] =
          static_cast<float>(TableAzimuthDegrees(sun.azimuthDegrees) / values.radToDeg);
    }
  }
  return table;
}

}  // namespace korumba
