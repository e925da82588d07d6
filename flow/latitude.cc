#include "flow/latitude.h"

#include "base/arithmetic.h"
#include "display/line_editor.h"

namespace korumba {

std::optional<float> ParseLatitude(std::string_view line) {
  std::optional<double> number = ParseNumber(line);
  // The range is tested on the typed value, before it is rounded to a single, so that a value a
  // hair beyond 90 is not let in by the rounding.
  if (!number || *number < -90 || *number > 90) return std::nullopt;
  return RoundToSingle(*number);
}

}  // namespace korumba
