// The options of a window's façade and its shading devices: --facade, --overhang and --fins.
#ifndef KORUMBA_COMMAND_LINE_FACADE_OPTIONS_H_
#define KORUMBA_COMMAND_LINE_FACADE_OPTIONS_H_

#include <optional>
#include <string>

#include "base/result.h"
#include "sunpath/shadow_angles.h"

namespace korumba {

// The values of the options as they are typed, each when given.
struct FacadeValues {
  std::optional<std::string> facade;    // the bearing, 0 to 360 (360 is north, as 0)
  std::optional<std::string> overhang;  // the vertical shadow angle, 0 to 90
  std::optional<std::string> fins;      // "LEFT,RIGHT" or one angle for both, 0 to 90 each
};

// The façade of values, none without --facade. The numbers are read as the dialogue reads a
// latitude, but in --fins the comma parts the two angles, so their decimals take a point. Fails
// with one line in Spanish naming the option and its value when a value is out of range or
// malformed, or when a device is given without the façade.
Result<std::optional<Facade>> ParseFacadeOptions(const FacadeValues& values);

}  // namespace korumba

#endif  // KORUMBA_COMMAND_LINE_FACADE_OPTIONS_H_
