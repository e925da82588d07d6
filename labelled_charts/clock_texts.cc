#include "labelled_charts/clock_texts.h"

#include <vector>

namespace korumba {

std::string ClockTimeText(const ClockYear& clock) {
  if (clock.clock.zone.IsFixed()) return "hora oficial " + clock.clock.zone.Name();
  const std::vector<int> offsets = OffsetsOfYear(clock);
  std::string names;
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (i > 0) names += i + 1 == offsets.size() ? " y " : ", ";
    names += OffsetName(offsets[i], true);
  }
  // Two offsets are standard time and summer time when the year ends at the offset it began
  // with; where a zone changed its offset for good during the year (Caracas in 2016) it does not.
  const auto offsetOnDay = [&clock](int day) {
    return ClockTimeOf(clock.clock, DateInYear(clock.year, day), 12).offsetSeconds;
  };
  if (offsets.size() == 2 && offsetOnDay(1) == offsetOnDay(DaysInYear(clock.year))) {
    names += " en verano";
  }
  return "hora oficial de " + clock.clock.zone.Name() + " (" + names + ")";
}

}  // namespace korumba
