#include "sunpath/sun_path_table.h"

#include "sunpath/solar_geometry.h"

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

void ComputeSunPathTable(const PassValues& values, SunPathTable& table, TextConsole& console) {
  for (float dayIndex = 1; dayIndex <= lastDayIndex; dayIndex += 1) {
    const SunDay day = ComputeSunDay(values, dayIndex);
    console.PrintUsing("CALCULO DEL DIA  N° ###.#  ", day.dayNumber, false);
    // The declination in degrees is only shown, not stored.
    console.PrintUsing("(DECL = ###.#)", double{values.radToDeg} * day.declination, true);
    FillDay(values, day, static_cast<int>(dayIndex), table);
  }
}

}  // namespace korumba
