// What a printed chart in the site's clock time says of that time.
#ifndef KORUMBA_LABELLED_CHARTS_CLOCK_TEXTS_H_
#define KORUMBA_LABELLED_CHARTS_CLOCK_TEXTS_H_

#include <optional>
#include <string>

#include "sunpath/site_clock.h"

namespace korumba {

// Returns what a chart in the site's clock time says of it: "hora oficial de
// America/Argentina/Buenos_Aires (UTC−3)" for a zone with one offset in the year; the offset it
// keeps most of the year (standard time before summer time) and each other with the dates on
// which it holds at the solar noon, "hora oficial de Europe/Madrid (UTC+1; UTC+2 en verano del
// 29 mar al 24 oct)", "en verano" where the database marks summer time ahead of the other
// ("Africa/Casablanca (UTC+1; UTC del 23 feb al 6 abr)"); offsets with their seconds
// ("UTC−4:16:48"), and "hora media local de" for a zone that keeps the mean time of its place
// (the database's LMT); "hora oficial UTC+5:30" for a fixed offset, as it was given.
std::string ClockTimeText(const ClockYear& clock);

// The offset in seconds that the zone keeps most of clock's year at the solar noon, standard time
// before summer time: the first that ClockTimeText names.
int MainOffsetOfYear(const ClockYear& clock);

// The line of the legend that tells the dashed hours of the year's other offsets, "A trazos, las
// horas del reloj en UTC+2", or none for a zone with one offset in the year.
std::optional<std::string> OtherOffsetsLegend(const ClockYear& clock);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CLOCK_TEXTS_H_
