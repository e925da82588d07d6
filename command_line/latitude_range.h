// A range of latitudes for the export, typed as "FROM:TO:STEP" ("-90:90:0.5"): FROM, FROM + STEP,
// FROM + 2 STEP, ... as long as they do not pass TO.
#ifndef KORUMBA_COMMAND_LINE_LATITUDE_RANGE_H_
#define KORUMBA_COMMAND_LINE_LATITUDE_RANGE_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "export/export_range.h"

namespace korumba {

// The most latitudes that one range may have.
constexpr int mostRangeLatitudes = 100000;

// Whether text is meant as a range rather than one latitude: it holds a ':'.
bool IsLatitudeRange(std::string_view text);

// Reads "FROM:TO:STEP", each part a number as the dialogue reads one (blanks around it, a decimal
// point or comma, an exponent). FROM and TO must lie from -90 to 90, FROM not beyond TO, STEP
// above 0, each with at most 9 decimals, and the range may hold at most mostRangeLatitudes. Each
// latitude is worked out exactly in decimal, so no step drifts; its name is the shortest decimal
// that writes it ("34.5", "-0.25", "0", "90"), and its degrees those of that name as the dialogue
// reads it, the same single as when the name is typed alone. Returns the latitudes in order from
// FROM, or fails with one line in Spanish that says what is wrong.
Result<std::vector<NamedLatitude>> ParseLatitudeRange(std::string_view text);

}  // namespace korumba

#endif  // KORUMBA_COMMAND_LINE_LATITUDE_RANGE_H_
