#include "command_line/export_options.h"

#include <optional>
#include <string_view>

#include "base/printable.h"
#include "flow/latitude.h"

namespace korumba {
namespace {

constexpr std::string_view usageText =
    "Uso: korumba [--latitude GRADOS --output CARPETA]\n"
    "\n"
    "Sin argumentos, korumba muestra el diálogo en la terminal.\n"
    "Con --latitude y --output, calcula los diagramas sin terminal y escribe en CARPETA\n"
    "ortografica.png y rectangular.png (640x480) y tabla.csv (la posición del sol cada cuarto\n"
    "de hora, en radianes; -9 con el sol bajo el horizonte).\n"
    "\n"
    "  --latitude GRADOS  latitud del lugar, de -90 a 90, positiva para el hemisferio sur\n"
    "                     (Ej: 34.5 o 34,5)\n"
    "  --output CARPETA   carpeta de los archivos; se crea si no existe\n"
    "  -h, --help         muestra esta ayuda\n"
    "  --version          muestra la versión";

ProgramOptions UsageError(std::string message) {
  return {ProgramMode::usageError, 0, "", std::move(message)};
}

// For a mistake in the shape of the command line, which the usage text explains.
ProgramOptions UsageErrorWithHint(const std::string& message) {
  return UsageError(message + " (vea korumba --help)");
}

// The two values of the export as they are typed, before they are checked.
struct ExportValues {
  std::optional<std::string> latitude;
  std::optional<std::string> folder;
};

// Takes the option at arguments[index] into values, with its value after "=" or else in the next
// argument; index is left on the last argument used. The mistake, or nullopt.
std::optional<std::string> TakeOption(const std::vector<std::string>& arguments, size_t& index,
                                      ExportValues& values) {
  const std::string& argument = arguments[index];
  const size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  std::optional<std::string>* value = name == "--latitude" ? &values.latitude
                                      : name == "--output" ? &values.folder
                                                           : nullptr;
  if (value == nullptr) {
    const bool isOption = argument.size() > 1 && argument[0] == '-';
    return (isOption ? "opción desconocida: " : "argumento inesperado: ") + Printable(argument);
  }
  if (value->has_value()) return "opción repetida: " + name;
  if (equals != std::string::npos) {
    *value = argument.substr(equals + 1);
  } else if (index + 1 < arguments.size() && !arguments[index + 1].starts_with("--")) {
    // "-34.5" is a latitude, but "--output" after "--latitude" means the value was forgotten.
    *value = arguments[++index];
  }
  if (!value->has_value() || (*value)->empty()) return "falta el valor de " + name;
  return std::nullopt;
}

// The export, once the whole command line has been read.
ProgramOptions ExportOptions(const ExportValues& values) {
  if (!values.folder) return UsageErrorWithHint("--latitude necesita también --output");
  if (!values.latitude) return UsageErrorWithHint("--output necesita también --latitude");
  const std::optional<float> latitude = ParseLatitude(*values.latitude);
  if (!latitude) {
    return UsageError("--latitude " + Printable(*values.latitude) + ": " +
                      std::string(invalidLatitudeMessage));
  }
  return {ProgramMode::exportCharts, *latitude, *values.folder, ""};
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  ExportValues values;
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--help" || argument == "-h") {
      return {ProgramMode::help, 0, "", std::string(usageText)};
    }
    if (argument == "--version") return {ProgramMode::version, 0, "", "korumba " KORUMBA_VERSION};
    if (std::optional<std::string> error = TakeOption(arguments, index, values)) {
      return UsageErrorWithHint(*error);
    }
  }
  return ExportOptions(values);
}

}  // namespace korumba
