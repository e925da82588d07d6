#include "sunpath/sun_path_table.h"

namespace korumba {

namespace {

// A clock hour equal to the sunrise or the sunset hour counts as daylight.
bool IsDaylight(const SunDay& day, float clockHour) {
  return day.daylight && day.daylight->sunriseHour <= clockHour &&
         clockHour <= day.daylight->sunsetHour;
}

void FillDay(const PassValues& values, const SunDay& day, int dayIndex, SunPathTable& table) {
  for (float quarterIndex = 1; quarterIndex <= lastQuarterIndex; quarterIndex += 1) {
    const float clockHour = ClockHourOf(quarterIndex);
    SunPosition position{belowHorizon, belowHorizon};
    if (IsDaylight(day, clockHour)) position = ComputeSunPosition(values, day, clockHour);
    const int q = static_cast<int>(quarterIndex);
    table.sunAltitude[q][dayIndex] = position.altitude;
    table.sunAzimuth[q][dayIndex] = position.azimuth;
  }
}

}  // namespace

void ComputeSunPathTable(const PassValues& values, SunPathTable& table,
                         const DayReport& reportDay) {
  for (float dayIndex = 1; dayIndex <= lastDayIndex; dayIndex += 1) {
    const SunDay day = ComputeSunDay(values, dayIndex);
    if (reportDay) reportDay(day);
    FillDay(values, day, static_cast<int>(dayIndex), table);
  }
}

}  // namespace korumba
