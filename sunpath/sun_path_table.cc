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

void Store(SunPathTable& table, int q, int dayIndex, SunPosition position) {
  table.sunAltitude[q][dayIndex] = position.altitude;
  table.sunAzimuth[q][dayIndex] = position.azimuth;
}

// Quarters q and 96 - q stand as far before noon (quarter 48) as after it: their hour angles are
// each other's negation to the bit, so one pair of positions serves both. Quarter 96, midnight,
// has no morning in the table.
void FillDay(const PassValues& values, const SunHours& hours, const SunDay& day, int dayIndex,
             SunPathTable& table) {
  constexpr SunPosition noSun{belowHorizon, belowHorizon};
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    const int mirror = lastQuarterIndex - q;
    if (mirror >= 1 && mirror < q) continue;  // filled with its morning
    const bool hasMirror = mirror > q;
    const bool light = IsDaylight(day, hours[q].clockHour);
    const bool mirrorLight = hasMirror && IsDaylight(day, hours[mirror].clockHour);
    SunPositionPair pair{};
    if (light || mirrorLight) pair = ComputeSunPositionPair(values, day, hours[q].cosHourAngle);
    Store(table, q, dayIndex, light ? pair.At(hours[q].hourAngle) : noSun);
    if (hasMirror)
      Store(table, mirror, dayIndex, mirrorLight ? pair.At(hours[mirror].hourAngle) : noSun);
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
