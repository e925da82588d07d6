// What a printed chart in the site's clock time says of that time.
#ifndef KORUMBA_LABELLED_CHARTS_CLOCK_TEXTS_H_
#define KORUMBA_LABELLED_CHARTS_CLOCK_TEXTS_H_

#include <string>

#include "sunpath/site_clock.h"

namespace korumba {

// Returns what a chart in the site's clock time says of it: "hora oficial de
// America/Argentina/Buenos_Aires (UTC−3)" for a zone with one offset in the year, "hora oficial
// de Europe/Madrid (UTC+1 y UTC+2 en verano)" for one with summer time, "(UTC−4:30 y UTC−4)" for
// one that changed its offset for good (more are listed, joined by commas and "y"), "hora oficial
// UTC+5:30" for a fixed offset, as it was given.
std::string ClockTimeText(const ClockYear& clock);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CLOCK_TEXTS_H_
