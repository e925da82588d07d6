/*
 * Builds the Spanish phrase for a site's official time from its zone and, where the zone is not
 * fixed, the offsets of the year.
 */
#include "print/clock_texts.h"

#include <vector>

namespace korumba {

std::string ClockTimeText(const ClockYear& clock) {
  if (clock.clock.zone.IsFixed()) return "hora oficial " + clock.clock.zone.Name();
  const std::vector<int> offsets = OffsetsOfYear(clock);
  std::string names;
  for (size_t i = 0; i < offsets.size(); ++i) {
    // Three offsets read "a, b y c".
    if (i > 0) names += i + 1 == offsets.size() ? " y " : ", ";
    names += OffsetName(offsets[i], true);
  }
  // Follows the last name, so with two offsets the summer one must come last.
  if (offsets.size() == 2) names += " en verano";
  return "hora oficial de " + clock.clock.zone.Name() + " (" + names + ")";
}

}  // namespace korumba
