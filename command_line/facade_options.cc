/*
 * Turns the typed façade values into a Facade, or into one line of Spanish that names the option
 * refused. Angles go through AngleUpTo, which holds the range check, and the fins are first split
 * at their comma. The bearing is checked first, then the overhang, then the fins. The first
 * mistake ends the parse, so a message names one option even when several are wrong.
 */
#include "command_line/facade_options.h"

#include <string_view>

#include "base/printable.h"
#include "display/line_editor.h"

namespace korumba {
namespace {

// The number of text from 0 to most, or nullopt.
std::optional<double> AngleUpTo(std::string_view text, double most) {
  const std::optional<double> number = ParseNumber(text);
  // Negating the "inside the range" test also refuses NaN, for which both comparisons are false.
  if (!number || !(*number >= 0 && *number <= most)) return std::nullopt;
  return *number + 0.0;  // -0 is 0
}

struct Fins {
  double left;
  double right;
};

// "LEFT,RIGHT" or one angle for both.
std::optional<Fins> ParseFins(std::string_view text) {
  const size_t comma = text.find(',');
  // Without a comma, substr(0, npos) is the whole text, so "30" gives 30 here and the next branch
  // uses it for both fins.
  const std::optional<double> left = AngleUpTo(text.substr(0, comma), 90);
  if (comma == std::string_view::npos) {
    if (!left) return std::nullopt;
    return Fins{*left, *left};
  }
  // A second comma would be read as a decimal comma.
  const std::string_view rightText = text.substr(comma + 1);
  if (rightText.find(',') != std::string_view::npos) return std::nullopt;
  const std::optional<double> right = AngleUpTo(rightText, 90);
  // One bad side refuses the pair: "30,-5" gives no fins, not a left fin alone.
  if (!left || !right) return std::nullopt;
  return Fins{*left, *right};
}

Failure ValueError(std::string_view option, const std::string& value, std::string_view accepted) {
  return Failure{std::string(option) + " " + Printable(value) + ": " + std::string(accepted)};
}

}  // namespace

Result<std::optional<Facade>> ParseFacadeOptions(const FacadeValues& values) {
  if (!values.facade) {
    if (values.overhang)
      return Failure{"--overhang necesita también --facade (vea korumba --help)"};
    if (values.fins) return Failure{"--fins necesita también --facade (vea korumba --help)"};
    // A success that holds no façade, distinct from a Failure.
    return std::optional<Facade>();
  }
  Facade facade;
  const std::optional<double> bearing = AngleUpTo(*values.facade, 360);
  if (!bearing) {
    return ValueError("--facade", *values.facade,
                      "se acepta el rumbo hacia el que mira la fachada, de 0 a 360 grados desde "
                      "el norte en el sentido de las agujas del reloj (Ej: 180)");
  }
  // Keeps the bearing below 360, so that north has a single value.
  facade.bearing = *bearing == 360 ? 0 : *bearing;
  if (values.overhang) {
    facade.overhang = AngleUpTo(*values.overhang, 90);
    // The option was given, so an empty result here can only mean that its value was refused.
    if (!facade.overhang) {
      return ValueError("--overhang", *values.overhang,
                        "se acepta el ángulo de sombra vertical del alero, de 0 a 90 grados "
                        "(Ej: 60)");
    }
  }
  if (values.fins) {
    const std::optional<Fins> fins = ParseFins(*values.fins);
    if (!fins) {
      return ValueError("--fins", *values.fins,
                        "se aceptan los ángulos de sombra horizontal de las aletas izquierda y "
                        "derecha vistas desde dentro, de 0 a 90 grados, separados por una coma, "
                        "o uno para las dos (Ej: 30,45 o 30)");
    }
    facade.leftFin = fins->left;
    facade.rightFin = fins->right;
  }
  return std::optional<Facade>(facade);
}

}  // namespace korumba
