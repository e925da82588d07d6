/*
 * Reduces the latitude and the day to four sines and cosines once, so that each hour asked for
 * costs only its own angle.
 */
#include "sunpath/sun_course.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "sunpath/site.h"

namespace korumba {

SunCourse::SunCourse(float latitudeDegrees, double tableDayNumber) {
  const double latitude = double{latitudeDegrees} * degree;
  // Day 172.5 gives about 450.2 degrees, whose sine is nearly 1: a declination of about 23.45
  // degrees.
  const double declination = 23.45 * degree * std::sin((tableDayNumber + 284) / 365 * 360 * degree);
  sinLatitude_ = std::sin(latitude);
  cosLatitude_ = std::cos(latitude);
  sinDeclination_ = std::sin(declination);
  cosDeclination_ = std::cos(declination);
}

SkyPoint SunCourse::At(double hour) const {
  const double hourAngle = 15 * (hour - 12) * degree;
  const double cosHourAngle = std::cos(hourAngle);
  const double sinAltitude =
      sinDeclination_ * sinLatitude_ + cosDeclination_ * cosLatitude_ * cosHourAngle;
  // Rounding can carry the sine past 1, where asin gives NaN.
  const double altitude = std::asin(std::clamp(sinAltitude, -1.0, 1.0));
  // At the zenith the sun has no azimuth, and any will do: it stands above every skyline.
  const double cosAltitude = std::cos(altitude);
  const double cosAzimuth =
      cosAltitude > 0
          ? (cosDeclination_ * sinLatitude_ * cosHourAngle - sinDeclination_ * cosLatitude_) /
                cosAltitude
          : 1;
  double azimuth = std::acos(std::clamp(cosAzimuth, -1.0, 1.0));
  // The cosine is the same at hours 9 and 15, hour angles -45 and 45 degrees; only the sign tells
  // them apart.
  if (hourAngle < 0) azimuth = -azimuth;  // the morning side
  return {altitude / degree, CompassBearingOfDegrees(azimuth / degree)};
}

}  // namespace korumba
