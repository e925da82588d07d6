// The rule for a typed latitude, shared by the dialogue and the export.
#ifndef KORUMBA_FLOW_LATITUDE_H_
#define KORUMBA_FLOW_LATITUDE_H_

#include <optional>
#include <string_view>

namespace korumba {

// The message for a line that ParseLatitude rejects.
constexpr std::string_view invalidLatitudeMessage =
    "Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)";

// Returns the latitude in degrees that line holds, as a single: one number, blanks around it
// allowed, a decimal point or a decimal comma, from -90 to 90. Returns nullopt for anything else.
std::optional<float> ParseLatitude(std::string_view line);

}  // namespace korumba

#endif  // KORUMBA_FLOW_LATITUDE_H_
