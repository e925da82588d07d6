// The site under the program's rule: a latitude is typed positive for the southern hemisphere,
// and the table's azimuth has north as its reference direction, negative towards the east.
//
// The table's formulas take the day numbers with the declination of the other hemisphere: the
// sky that the table holds for day number n is, at the site the user meant, the sky of day
// n + 182.5 (modulo 365), with the same altitudes and azimuths. This module turns the table's day
// indices and azimuths into the dates and compass bearings at the site; nothing else computes
// them. It knows nothing of the table itself, so that any output can use it.
#ifndef KORUMBA_SUNPATH_SITE_H_
#define KORUMBA_SUNPATH_SITE_H_

#include <optional>
#include <string>

namespace korumba {

enum class Hemisphere { north, equator, south };

// Returns the hemisphere of a typed latitude in degrees: south for a positive one, north for a
// negative one, the equator for 0.
Hemisphere HemisphereOf(float latitudeDegrees);

// The day of the year that dayIndex (1 to 19) stands for in the table's formulas:
// 171 + 10.28 * (dayIndex - 1), held as a single (171 for 1, 356.04 for 19).
float TableDayNumber(float dayIndex);

// The day of the year at the site whose sky the table holds for dayIndex: its table day number
// plus 182.5, brought into 0.5 to 365.5 (353.5 for day index 1, 173.54 for day index 19).
double SiteDayNumber(float dayIndex);

// The other day of the year at the site on which the sun follows the same curve: the one with the
// same declination by the table's formula (sin(360 (284 + n) / 365) is symmetric about its
// maxima and minima), 344.5 - siteDayNumber, brought into 0.5 to 365.5. Within a few days of a
// solstice it is a day close to siteDayNumber itself.
double SameCurveDayNumber(double siteDayNumber);

// A day of a common year.
struct CalendarDate {
  int month;  // 1 to 12
  int day;    // 1 to 31
  bool operator==(const CalendarDate&) const = default;
};

// The date of the whole day nearest to dayNumber (1 is 1 January of a common year, 365 is 31
// December; 0.5 to 1.5 is 1 January, 364.5 to 365.5 is 31 December). Any value is taken modulo
// 365 first.
CalendarDate CalendarDateOf(double dayNumber);

// The other date at the site on which the sun follows the curve of dayIndex (1 to 19): the date
// of SameCurveDayNumber. None at the solstices, day indices 1 and 19, whose curve is the year's
// highest or lowest: there the other day falls within half the table's step of 10.28 days of the
// day itself, on the same curve as far as a chart or an hour can tell.
std::optional<CalendarDate> SameCurveDate(float dayIndex);

// Writes date as "MM-DD": "12-20".
std::string MonthDayText(CalendarDate date);

// Writes date as its day and the month's short Spanish name, as a chart labels a day curve:
// "20 dic", "1 ene".
std::string SpanishDateText(CalendarDate date);

// The compass bearing in degrees (from true north, clockwise, 0 up to but not including 360) of a
// table azimuth in radians: its degrees (radToDeg * azimuth, held as a single, as the charts
// plot it) with the sign changed, so -90 degrees is 90 (east) and -180 is 180 (south).
double CompassBearing(float azimuth, float radToDeg);

// The compass bearing in degrees (0 up to but not including 360) of a table azimuth in degrees,
// for a computation that does not go through the table's singles: its sign changed.
double CompassBearingOfDegrees(double azimuthDegrees);

// The table azimuth in degrees (-180 up to but not including 180) of a compass bearing in
// degrees: the inverse of CompassBearing, -180 for south.
double TableAzimuthDegrees(double bearing);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SITE_H_
