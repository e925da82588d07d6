#include "sunpath/sun_path_table.h"

namespace korumba {

namespace {

// A clock hour equal to the sunrise or the sunset hour counts as daylight.
bool IsDaylight(const SunDay& day, float clockHour) {
  return day.daylight && day.daylight->sunriseHour <= clockHour &&
         clockHour <= day.daylight->sunsetHour;
}

// The clock hours of the table, index 1 to 96, each with its hour angle's cosine: the same on
// every day, so worked out once instead of once an entry.
using SunHours = std::array<SunHour, lastQuarterIndex + 1>;

SunHours ComputeSunHours(const PassValues& values) {
  SunHours hours{};
  for (float quarterIndex = 1; quarterIndex <= lastQuarterIndex; quarterIndex += 1) {
    hours[static_cast<int>(quarterIndex)] = ComputeSunHour(values, ClockHourOf(quarterIndex));
  }
  return hours;
}

void FillDay(const PassValues& values, const SunHours& hours, const SunDay& day, int dayIndex,
             SunPathTable& table) {
  for (float quarterIndex = 1; quarterIndex <= lastQuarterIndex; quarterIndex += 1) {
    const int q = static_cast<int>(quarterIndex);
    SunPosition position{belowHorizon, belowHorizon};
    if (IsDaylight(day, hours[q].clockHour)) position = ComputeSunPosition(values, day, hours[q]);
    table.sunAltitude[q][dayIndex] = position.altitude;
    table.sunAzimuth[q][dayIndex] = position.azimuth;
  }
}

}  // namespace

void ComputeSunPathTable(const PassValues& values, SunPathTable& table,
                         const DayReport& reportDay) {
  const SunHours hours = ComputeSunHours(values);
  for (float dayIndex = 1; dayIndex <= lastDayIndex; dayIndex += 1) {
    const SunDay day = ComputeSunDay(values, dayIndex);
    if (reportDay) reportDay(day);
    FillDay(values, hours, day, static_cast<int>(dayIndex), table);
  }
}

}  // namespace korumba
