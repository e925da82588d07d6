#include "sunpath/dated_sun_path.h"

#include <cmath>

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
    double difference;
  };
  const auto candidate = [&](long day) {
    const YearDate date = DateOfUnixDay(newYear + ((day - newYear) % days + days) % days);
    const double declination = NoonDeclination(date, eastLongitude);
    return Candidate{date, declination, std::fabs(declination - own)};
  };
  // Every other date lies days clear of the solstices, where the declination runs one way
  // through the days looked at: their difference from its own falls to a least one and grows
  // after it. The walk goes from the table's date down the difference, and stops where it would
  // grow; of two days as near, it keeps the earlier.
  long day = around;
  Candidate best = candidate(day);
  bool movedEarlier = false;
  while (day > around - searchDays) {
    const Candidate earlier = candidate(day - 1);
    if (earlier.difference > best.difference) break;
    best = earlier;
    --day;
    movedEarlier = true;
  }
  while (!movedEarlier && day < around + searchDays) {
    const Candidate later = candidate(day + 1);
    if (later.difference >= best.difference) break;
    best = later;
    ++day;
  }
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
  const SunSeenFrom site(SolarSite{NorthLatitudeOfTyped(values.latitude * values.radToDeg), 0});
  SunPathTable table;
  for (int d = 1; d <= lastDayIndex; ++d) {
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      const double hourAngle = 15 * (q / 4.0 - 12);
      const SolarPosition sun =
          site.Locate(GeocentricSun{0, dates[d - 1].declination, hourAngle, 1, 0});
      if (sun.altitudeDegrees <= 0) {
        table.sunAltitude[q][d] = belowHorizon;
        table.sunAzimuth[q][d] = belowHorizon;
        continue;
      }
      table.sunAltitude[q][d] = static_cast<float>(sun.altitudeDegrees / double{values.radToDeg});
      table.sunAzimuth[q][d] =
          static_cast<float>(TableAzimuthDegrees(sun.azimuthDegrees) / double{values.radToDeg});
    }
  }
  return table;
}

}  // namespace korumba
