// Where the sun stands every quarter hour on 19 days from the June to the December solstice.
#ifndef KORUMBA_SUNPATH_SUN_PATH_TABLE_H_
#define KORUMBA_SUNPATH_SUN_PATH_TABLE_H_

#include <array>
#include <functional>

#include "sunpath/pass_values.h"
#include "sunpath/solar_geometry.h"

namespace korumba {

constexpr int lastQuarterIndex = 96;  // clock hour quarterIndex / 4: 1 is 00:15, 96 is 24:00
constexpr int lastDayIndex = 19;      // day of the year 171 + 10.28 * (dayIndex - 1)

// Stored in both tables for a quarter hour before sunrise or after sunset.
constexpr float belowHorizon = -9;

// The sun's altitude and azimuth in radians, indexed [quarterIndex][dayIndex]. Index 0 of either
// dimension is part of the shape but never written or read. The azimuth is negative in the
// morning, positive in the afternoon, 0 in the reference direction and -pi opposite it.
struct SunPathTable {
  std::array<std::array<float, lastDayIndex + 1>, lastQuarterIndex + 1> sunAltitude{};
  std::array<std::array<float, lastDayIndex + 1>, lastQuarterIndex + 1> sunAzimuth{};
};

// Called with each day before its entries are computed, day index 1 to 19 in turn.
using DayReport = std::function<void(const SunDay& day)>;

// Fills every entry of table with both indices from 1 for the latitude of values, handing each
// day to reportDay (when given) before its entries. Does not fault for any latitude from -90 to
// 90; a fault or an exception of reportDay passes through, leaving the table part filled.
void ComputeSunPathTable(const PassValues& values, SunPathTable& table,
                         const DayReport& reportDay = nullptr);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SUN_PATH_TABLE_H_
