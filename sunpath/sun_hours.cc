#include "sunpath/sun_hours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sunpath/site.h"

namespace korumba {
namespace {

constexpr int minutesInDay = 24 * 60;
constexpr double degree = std::numbers::pi / 180;

// The sun at one moment, in degrees.
struct SkyPoint {
  double altitude;
  double bearing;
};

// The sun's course on one day, from the table's formulas without its singles and their
// roundings, and with the exact arc sine and arc cosine in place of the 0.999 limits, which only
// keep the singles' square roots away from zero: an hour read to the minute needs the sun's
// position to far better than the table's.
class SunCourse {
 public:
  SunCourse(float latitudeDegrees, double tableDayNumber) {
    const double latitude = latitudeDegrees * degree;
    const double declination =
        23.45 * degree * std::sin((tableDayNumber + 284) / 365 * 360 * degree);
    sinLatitude_ = std::sin(latitude);
    cosLatitude_ = std::cos(latitude);
    sinDeclination_ = std::sin(declination);
    cosDeclination_ = std::cos(declination);
  }

  // Where the sun stands at hour, in true solar hours.
  SkyPoint At(double hour) const {
    const double hourAngle = 15 * (hour - 12) * degree;
    const double cosHourAngle = std::cos(hourAngle);
    const double sinAltitude =
        sinDeclination_ * sinLatitude_ + cosDeclination_ * cosLatitude_ * cosHourAngle;
    const double altitude = std::asin(std::clamp(sinAltitude, -1.0, 1.0));
    // At the zenith the sun has no azimuth, and any will do: it stands above every skyline.
    const double cosAltitude = std::cos(altitude);
    const double cosAzimuth =
        cosAltitude > 0
            ? (cosDeclination_ * sinLatitude_ * cosHourAngle - sinDeclination_ * cosLatitude_) /
                  cosAltitude
            : 1;
    double azimuth = std::acos(std::clamp(cosAzimuth, -1.0, 1.0));
    if (hourAngle < 0) azimuth = -azimuth;  // the morning side
    return {altitude / degree, CompassBearingOfDegrees(azimuth / degree)};
  }

 private:
  double sinLatitude_;
  double cosLatitude_;
  double sinDeclination_;
  double cosDeclination_;
};

// Minute 0 to 1440: both midnights, so that the last minute of the day has an end.
using DayOfMinutes = std::array<SkyPoint, minutesInDay + 1>;

DayOfMinutes EveryMinute(const SunCourse& course) {
  DayOfMinutes day;
  for (int minute = 0; minute <= minutesInDay; ++minute) day[minute] = course.At(minute / 60.0);
  return day;
}

bool SeenAbove(const Skyline& skyline, const SkyPoint& sun) {
  return sun.altitude > skyline.AltitudeAt(sun.bearing);
}

// The moment within the minute that begins at startMinute when the sun comes out above skyline
// or goes behind it, found by halving the minute until what is left is far below the 36 seconds
// of two decimals of an hour. A skyline can rise as steeply as a wall, so the heights at the two
// ends of the minute say little of where in it that happens.
double MomentOfChange(const SunCourse& course, const Skyline& skyline, int startMinute) {
  constexpr int halvings = 12;  // to 0.015 seconds
  double before = startMinute / 60.0;
  double after = (startMinute + 1) / 60.0;
  const bool seenBefore = SeenAbove(skyline, course.At(before));
  for (int step = 0; step < halvings; ++step) {
    const double middle = (before + after) / 2;
    (SeenAbove(skyline, course.At(middle)) == seenBefore ? before : after) = middle;
  }
  return (before + after) / 2;
}

// The stretches of a day in which the sun stands above skyline. A stretch shorter than a minute
// that begins and ends between the same two minutes is not seen.
struct Stretches {
  std::vector<SunStretch> stretches;
  std::optional<double> firstComingOut;
  std::optional<double> lastGoingBehind;
  double hours = 0;
};

Stretches StretchesAbove(const SunCourse& course, const DayOfMinutes& day, const Skyline& skyline) {
  std::array<bool, minutesInDay + 1> seen;
  for (int minute = 0; minute <= minutesInDay; ++minute) {
    seen[minute] = SeenAbove(skyline, day[minute]);
  }
  Stretches result;
  double begin = 0;  // of the stretch under way, while the sun is seen
  for (int minute = 0; minute < minutesInDay; ++minute) {
    if (seen[minute] == seen[minute + 1]) continue;
    const double hour = MomentOfChange(course, skyline, minute);
    if (seen[minute + 1]) {
      begin = hour;
      if (!result.firstComingOut) result.firstComingOut = hour;
    } else {
      result.stretches.push_back({begin, hour});
      result.lastGoingBehind = hour;
    }
  }
  if (seen[minutesInDay]) result.stretches.push_back({begin, 24});
  for (const SunStretch& stretch : result.stretches) result.hours += stretch.end - stretch.begin;
  return result;
}

// The hours of the day whose declination the table's formulas give for tableDayNumber.
SunHours SunHoursOfTableDay(float latitudeDegrees, double tableDayNumber, const Skyline& skyline) {
  const SunCourse course(latitudeDegrees, tableDayNumber);
  const DayOfMinutes day = EveryMinute(course);
  const Stretches overHorizon = StretchesAbove(course, day, Skyline());
  Stretches overSkyline = StretchesAbove(course, day, skyline);
  return {overHorizon.firstComingOut, overHorizon.lastGoingBehind,
          overHorizon.hours,          std::move(overSkyline.stretches),
          overSkyline.firstComingOut, overSkyline.lastGoingBehind,
          overSkyline.hours};
}

}  // namespace

SunHours ComputeSunHours(float latitudeDegrees, float dayIndex, const Skyline& skyline) {
  return SunHoursOfTableDay(latitudeDegrees, TableDayNumber(dayIndex), skyline);
}

SunHours ComputeSunHoursOnSiteDay(float latitudeDegrees, double siteDayNumber,
                                  const Skyline& skyline) {
  return SunHoursOfTableDay(latitudeDegrees, TableDayNumberOfSite(siteDayNumber), skyline);
}

}  // namespace korumba
