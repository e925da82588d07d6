// The labelled charts' sky on the real sun of a year: the table's 19 days, each drawn at the
// declination of the dates it stands for in that year, every quarter hour of true solar time.
// The dialogue's table (sun_path_table) keeps its own formulas for the screens, the PNGs and
// tabla.csv.
#ifndef KORUMBA_SUNPATH_DATED_SUN_PATH_H_
#define KORUMBA_SUNPATH_DATED_SUN_PATH_H_

#include <optional>
#include <vector>

#include "sunpath/pass_values.h"
#include "sunpath/site_clock.h"
#include "sunpath/solar_position.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The sun's declination through one date, in degrees: at the date's mean noon at the curves'
// longitude, and its change in a day there (the sun's own motion, which parts the two dates of a
// curve through the day: one date's declination rises while the other's falls).
struct DateDeclination {
  double atNoon = 0;
  double perDay = 0;

  // At the true solar hour hours (0 to 24) of the date: within a day the declination runs on by
  // its noon's rate, its bend in a day under a thousandth of a degree.
  double DuringDay(double hours) const { return atNoon + perDay * (hours - 12) / 24; }
};

// The dates of year whose sun a day curve draws.
struct DayCurveDates {
  YearDate first;                  // the site's date of the table's day
  std::optional<YearDate> second;  // the date with the nearest declination on the other side of
                                   // a solstice; none at the solstices
  double declination;              // the mean of the dates' noon declinations, in degrees
  DateDeclination firstSun;        // first's own
  DateDeclination secondSun;       // second's own, where there is a second
};

// The dates of the curves of day indices 1 to 19 in year (1900 to 2200), in order: the site's
// date of the table's day (SiteDayNumber, CalendarDateOf), and, except at the solstices (day
// indices 1 and 19), the date on the other side of a solstice whose declination at the mean noon
// is nearest to its own, as classic sun-path diagrams pair them, looked for within five days of
// the table's other date (SameCurveDate): never more than 0.2° apart, half a day's change at the
// equinoxes. The noons' declinations are computed in full every ten days through the year and
// taken between by cubics, within 0.0015°. eastLongitude places the noon (0 for the prime
// meridian). Does not fail.
std::vector<DayCurveDates> DatesOfDayCurves(int year, double eastLongitude);

// A direction of the sky as the table holds it, in degrees: the altitude, apparent, and the table
// azimuth (from north, negative towards the east).
struct TableSkyPoint {
  double altitude;
  double azimuth;
};

// Which sun of a day curve's dates: the one declination that the curve's one line takes, or
// either date's own, moving through its day.
enum class CurveSun { mean, firstDate, secondDate };

// The real sun of the labelled charts' days at any moment of them: day index d at dates[d - 1]'s
// declination and the true solar hour quarter / 4, as seen from the typed latitude of values.
class DatedDaySky {
 public:
  DatedDaySky(const PassValues& values, const std::vector<DayCurveDates>& dates);

  // The sun of day index dayIndex (1 to 19) at quarter (0 to 96, any fraction, beyond 96 into
  // the next day), at the curve's mean declination or on one of its dates through that date's
  // day (secondDate only where the day has a second date: Paired); none where its apparent
  // centre is not above the horizon. Does not fail.
  std::optional<TableSkyPoint> At(int dayIndex, double quarter,
                                  CurveSun sun = CurveSun::mean) const;

  // The sun of declination (in degrees) at quarter (0 to 96, any fraction) of the true solar
  // day; none where its apparent centre is not above the horizon. Does not fail.
  std::optional<TableSkyPoint> AtDeclination(double declination, double quarter) const;

  // The declination, in degrees, that At takes for the sun of dayIndex at quarter.
  double Declination(int dayIndex, double quarter, CurveSun sun = CurveSun::mean) const {
    return SunOf(dayIndex, sun).through.DuringDay(quarter / 4);
  }

  // Whether day index dayIndex names two dates.
  bool Paired(int dayIndex) const { return days_[dayIndex - 1].paired; }

 private:
  struct Sun {
    DateDeclination through;
    double sinAtNoon;  // of the noon's declination
    double cosAtNoon;
  };
  struct Day {
    Sun mean;  // perDay 0
    Sun first;
    Sun second;
    bool paired;
  };
  const Sun& SunOf(int dayIndex, CurveSun sun) const {
    const Day& day = days_[dayIndex - 1];
    return sun == CurveSun::mean ? day.mean : sun == CurveSun::firstDate ? day.first : day.second;
  }

  SunSeenFrom site_;
  double sinLatitude_;
  double cosLatitude_;
  std::vector<Day> days_;  // day index 1 first
};

// The table of the labelled charts for the typed latitude of values on the real sun of the
// curves' dates (DatesOfDayCurves): day index d at dates[d - 1]'s declination, quarter q at the
// true solar hour q / 4 (DatedDaySky); the apparent altitude (refracted for 1010 hPa and 10 °C)
// and the table azimuth in radians by values's radToDeg, belowHorizon where the sun's apparent
// centre is not above the horizon. A day's sun is taken at one declination, as the table takes it:
// within the 0.2° of a day's change of one. Does not fail.
SunPathTable ComputeDatedSunPathTable(const PassValues& values,
                                      const std::vector<DayCurveDates>& dates);

// The same table from sky, in which sun is taken for the day indices of days alone (the other
// days' entries stay 0): the columns of the curves drawn on one date's own sun. Does not fail.
SunPathTable ComputeDatedSunPathTable(const DatedDaySky& sky, float radToDeg, CurveSun sun,
                                      const std::vector<int>& days);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_DATED_SUN_PATH_H_
