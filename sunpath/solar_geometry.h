// The solar geometry of the sun-path table: the sun's declination and the hours of sunrise and
// sunset for one day, and the sun's altitude and azimuth at one clock hour of that day. Every
// result is a single, rounded where it is stored; the formulas in between run in double.
#ifndef KORUMBA_SUNPATH_SOLAR_GEOMETRY_H_
#define KORUMBA_SUNPATH_SOLAR_GEOMETRY_H_

#include <optional>

#include "sunpath/pass_values.h"

namespace korumba {

// The clock hours (solar time, 0 to 24) between which the sun stands above the horizon, both
// included. The sunrise hour is 24 minus the sunset hour.
struct Daylight {
  float sunriseHour;
  float sunsetHour;
};

// One day of the table.
struct SunDay {
  float dayNumber;    // day of the year, 171 + 10.28 * (dayIndex - 1)
  float declination;  // radians, by Cooper's formula
  float sinDeclination;
  float cosDeclination;
  // No value when the sun does not rise that day (polar night); 0 to 24 when it does not set
  // (midnight sun).
  std::optional<Daylight> daylight;
};

// Computes the day of dayIndex (1 to 19) at the latitude of values. Does not fault for any latitude
// from -90 to 90.
SunDay ComputeSunDay(const PassValues& values, float dayIndex);

// Returns the clock hour of solar time that quarterIndex (1 to 96) stands for: quarterIndex / 4,
// from 00:15 to 24:00.
float ClockHourOf(float quarterIndex);

// Where the sun stands, in radians.
struct SunPosition {
  // 0 to pi/2; a sine of 0.999 or more is stored as 90 / radToDeg.
  float altitude;
  // Negative in the morning, positive in the afternoon, 0 in the reference direction and
  // -180 / radToDeg opposite it; within about 2.56 degrees of either it is exactly one of them.
  float azimuth;
};

// A clock hour of the table and what of it every day shares: the hour angle and its cosine.
struct SunHour {
  float clockHour;
  float hourAngle;      // radians: negative before noon, 0 at noon, positive after it
  double cosHourAngle;  // its cosine, not rounded to a single
};

// Computes the hour angle of clockHour (0 to 24) at the latitude of values, and its cosine.
SunHour ComputeSunHour(const PassValues& values, float clockHour);

// Computes the sun's position on day at hour, for a clock hour of daylight. Does not fault.
SunPosition ComputeSunPosition(const PassValues& values, const SunDay& day, const SunHour& hour);

// Where the sun stands at the two hour angles of one cosine, as far before noon as after it: as
// high at both, and as far east of the meridian at the one as west at the other. At gives for
// either hour angle exactly what ComputeSunPosition gives, so that a table need work out only
// the morning.
struct SunPositionPair {
  float altitude;
  float afternoonAzimuth;  // the azimuth for a positive hour angle
  bool turnsWithHour;      // false where the azimuth is the reference direction or its opposite

  SunPosition At(float hourAngle) const;
};

// Computes the pair for cosHourAngle (a SunHour's) on day. Does not fault.
SunPositionPair ComputeSunPositionPair(const PassValues& values, const SunDay& day,
                                       double cosHourAngle);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SOLAR_GEOMETRY_H_
