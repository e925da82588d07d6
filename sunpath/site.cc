#include "sunpath/site.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/arithmetic.h"

namespace korumba {
namespace {

constexpr double daysInYear = 365;
// Half a year: the declination formula is a sine of the day, so the other hemisphere's sky
// comes back half a year later.
constexpr double halfYear = daysInYear / 2;
// The days between one day index and the next.
constexpr double tableDayStep = 10.28;
// The first day of each month, in a common year, and the day after the last.
constexpr std::array<int, 13> monthStarts{1,   32,  60,  91,  121, 152, 182,
                                          213, 244, 274, 305, 335, 366};
constexpr std::array<std::string_view, 12> spanishMonths{"ene", "feb", "mar", "abr", "may", "jun",
                                                         "jul", "ago", "sep", "oct", "nov", "dic"};

// dayNumber brought into 0.5 to 365.5, the days of the year rounded to the nearest whole day.
double WithinYear(double dayNumber) {
  double shifted = std::fmod(dayNumber - 0.5, daysInYear);
  if (shifted < 0) shifted += daysInYear;
  return shifted + 0.5;
}

std::string TwoDigits(int value) { return {char('0' + value / 10), char('0' + value % 10)}; }

}  // namespace

Hemisphere HemisphereOf(float latitudeDegrees) {
  if (latitudeDegrees > 0) return Hemisphere::south;
  if (latitudeDegrees < 0) return Hemisphere::north;
  return Hemisphere::equator;
}

float TableDayNumber(float dayIndex) {
  return RoundToSingle(tableDayStep * double{dayIndex - 1} + 171);
}

double SiteDayNumber(float dayIndex) {
  return WithinYear(double{TableDayNumber(dayIndex)} + halfYear);
}

double SameCurveDayNumber(double siteDayNumber) {
  // sin(360 (284 + n) / 365) = sin(360 (284 + m) / 365) where the angles add up to 180 degrees
  // (modulo 360): n + m = 182.5 - 2 * 284 = 344.5 (modulo 365). The shift by half a year to the
  // site turns both angles by 180 degrees and keeps that sum.
  constexpr double sameCurveSum = halfYear - 2 * 284 + 2 * daysInYear;
  return WithinYear(sameCurveSum - siteDayNumber);
}

CalendarDate CalendarDateOf(double dayNumber) {
  const int day = static_cast<int>(std::floor(WithinYear(dayNumber) + 0.5));
  // 365.5 itself rounds up to the first day of the next year.
  const int dayOfYear = day > static_cast<int>(daysInYear) ? 1 : day;
  int month = 1;
  while (dayOfYear >= monthStarts[month]) ++month;
  return {month, dayOfYear - monthStarts[month - 1] + 1};
}

std::string MonthDayText(CalendarDate date) {
  return TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string SpanishDateText(CalendarDate date) {
  return std::to_string(date.day) + " " + std::string(spanishMonths[date.month - 1]);
}

std::optional<CalendarDate> SameCurveDate(float dayIndex) {
  const double day = SiteDayNumber(dayIndex);
  const double apart = std::fabs(SameCurveDayNumber(day) - day);
  if (std::min(apart, daysInYear - apart) < tableDayStep / 2) return std::nullopt;
  return CalendarDateOf(SameCurveDayNumber(day));
}

double CompassBearing(float azimuth, float radToDeg) {
  return CompassBearingOfDegrees(RoundToSingle(double{radToDeg} * double{azimuth}));
}

double CompassBearingOfDegrees(double azimuthDegrees) {
  const double bearing = -azimuthDegrees;
  if (bearing >= 0) return bearing + 0.0;  // + 0.0 turns -0 into 0
  // A tiny positive azimuth would round to 360 itself.
  const double turned = bearing + 360;
  return turned < 360 ? turned : 0;
}

double TableAzimuthDegrees(double bearing) {
  double azimuth = std::fmod(-bearing, 360.0);
  if (azimuth < -180) azimuth += 360;
  if (azimuth >= 180) azimuth -= 360;
  return azimuth + 0.0;
}

}  // namespace korumba
