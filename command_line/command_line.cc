/*
 * Turns the program's arguments into one ProgramOptions in two passes. The first walks the
 * arguments from left to right and stores option values as raw text in an ExportValues, checking
 * shape alone: unknown names, repeats, missing or empty values. The second, ExportOptions, runs
 * once the walk is over, checks which options need one another and converts the texts to numbers,
 * enums and the site's clock. Because of that split, a help or version request ends the walk
 * before earlier values are checked for meaning. The first mistake found becomes the result, with
 * its message.
 */
#include "command_line/command_line.h"

#include <optional>
#include <string_view>

#include "base/printable.h"
#include "command_line/facade_options.h"
#include "command_line/latitude_range.h"
#include "display/line_editor.h"
#include "flow/latitude.h"
#include "sunpath/polar_projection.h"
#include "sunpath/site_clock.h"

namespace korumba {
namespace {

// Returned as the message of --help. Adjacent literals join into one string, so each line but the
// last carries its own new line. The tests hold the lines to 80 characters and look for option
// names, file names and exit codes in them, so a new option needs its entry here as well as in
// TakeOption.
constexpr std::string_view usageText =
    "Uso: korumba [--latitude GRADOS --output CARPETA [--horizon ARCHIVO]\n"
    "              [--format LISTA] [--paper HOJA]\n"
    "              [--longitude GRADOS --zone ZONA] [--year AAAA]\n"
    "              [--facade GRADOS [--overhang GRADOS] [--fins IZQ,DER]]\n"
    "              [--projection PROYECCIÓN]]\n"
    "     korumba --help | --version\n"
    "\n"
    "Diagramas solares: el recorrido del sol por el cielo de un lugar, de un\n"
    "solsticio al otro, en una carta ortográfica (polar) y en otra rectangular.\n"
    "\n"
    "Sin argumentos, korumba muestra el diálogo en la terminal: pide la latitud y\n"
    "dibuja las dos cartas, cada una hasta que se pulse una tecla. Con --latitude\n"
    "y --output, calcula los diagramas sin diálogo y escribe los archivos en\n"
    "CARPETA.\n"
    "\n"
    "Opciones (el valor va en el argumento siguiente o tras \"=\", --latitude=-34.5):\n"
    "  --latitude GRADOS  latitud del lugar, de -90 a 90, positiva para el\n"
    "                     hemisferio sur (Ej: 34.5 o 34,5); sin valor por\n"
    "                     omisión: la exportación la necesita\n"
    "  --latitude DESDE:HASTA:PASO\n"
    "                     varias latitudes, de DESDE a HASTA cada PASO grados\n"
    "                     (Ej: -90:90:0.5; 100000 como máximo), cada una en una\n"
    "                     subcarpeta de CARPETA con su nombre (-34.5/), todas a\n"
    "                     la vez en los núcleos de la máquina\n"
    "  --output CARPETA   carpeta de los archivos, que se crea si no existe; sin\n"
    "                     valor por omisión: la exportación la necesita\n"
    "  --horizon ARCHIVO  el horizonte del lugar, para la exportación: un CSV con\n"
    "                     la cabecera bearing_deg,altitude_deg y un punto por línea\n"
    "                     (rumbo de 0 a 360 y altura de 0 a 90, en grados con punto\n"
    "                     decimal); escribe también horas.csv y lo dibuja en las\n"
    "                     cartas rotuladas. Por omisión, el horizonte es llano\n"
    "  --format LISTA     los archivos que se escriben, separados por comas: png\n"
    "                     (las cartas de la pantalla), csv (la tabla), pdf y svg\n"
    "                     (las cartas rotuladas, para imprimir), horas (horas.csv,\n"
    "                     con el horizonte llano si no hay --horizon), almanaque\n"
    "                     (almanaque.csv), posiciones (posiciones.csv, con\n"
    "                     --longitude y --zone), fachada (fachada.csv, con\n"
    "                     --facade), transportador (el transportador de ángulos\n"
    "                     de sombra en PDF y SVG) y html (diagrama.html, la página\n"
    "                     interactiva); por omisión png,csv\n"
    "  --paper HOJA       la hoja de las cartas en PDF, apaisada: a4 o letter; por\n"
    "                     omisión a4\n"
    "  --projection PROYECCIÓN\n"
    "                     la proyección de la carta polar rotulada y del\n"
    "                     transportador: equidistante (por omisión, la de la\n"
    "                     pantalla), estereografica, equivalente (de Lambert) u\n"
    "                     ortografica\n"
    "  --longitude GRADOS longitud del lugar, de -180 a 180, positiva al este\n"
    "                     (Ej: -58.38 o -58,38); con --zone, el almanaque va en la\n"
    "                     hora oficial del lugar y las cartas rotuladas dibujan las\n"
    "                     horas del reloj\n"
    "  --zone ZONA        zona horaria del lugar, de la base de datos del sistema\n"
    "                     (Ej: America/Argentina/Buenos_Aires) o una diferencia\n"
    "                     fija con UTC (UTC-3, UTC+5:30); va con --longitude\n"
    "  --year AAAA        el año del almanaque y de las horas del reloj, de 1900 a\n"
    "                     2200; por omisión, el año en curso\n"
    "  --facade GRADOS    el rumbo hacia el que mira la fachada de una ventana (su\n"
    "                     normal hacia fuera), de 0 a 360 desde el norte en el\n"
    "                     sentido de las agujas del reloj (Ej: 180)\n"
    "  --overhang GRADOS  el ángulo de sombra vertical de un alero sobre la\n"
    "                     ventana, de 0 a 90: la sombra es total mientras el ángulo\n"
    "                     de perfil del sol lo supere; va con --facade\n"
    "  --fins IZQ,DER     los ángulos de sombra horizontal de las aletas a la\n"
    "                     izquierda y a la derecha de la ventana, vistas desde\n"
    "                     dentro mirando afuera, de 0 a 90 (uno solo vale para las\n"
    "                     dos; decimales con punto); va con --facade\n"
    "  -h, --help         muestra esta ayuda y termina\n"
    "  --version          muestra la versión y la licencia y termina\n"
    "  --                 fin de las opciones\n"
    "\n"
    "Entorno:\n"
    "  KORUMBA_GRAPHICS   cómo se dibujan las cartas en la terminal: kitty, sixel\n"
    "                     o braille; sin ella, korumba se lo pregunta a la terminal\n"
    "\n"
    "Teclas del diálogo:\n"
    "  Ctrl-P             guarda la pantalla en la carpeta actual: una carta en\n"
    "                     korumba-N.png, el texto en korumba-N.txt, con el primer\n"
    "                     N libre (1, 2, ...)\n"
    "  Ctrl-Z             suspende el programa y devuelve la terminal; fg lo\n"
    "                     continúa\n"
    "  Ctrl-C             termina el programa y devuelve la terminal como estaba\n"
    "\n"
    "Archivos:\n"
    "  CARPETA/ortografica.png  la carta polar, 640x480\n"
    "  CARPETA/rectangular.png  la carta rectangular, 640x480\n"
    "  CARPETA/tabla.csv        la altura y el acimut del sol cada cuarto de hora,\n"
    "                           en radianes (-9 con el sol bajo el horizonte), y la\n"
    "                           fecha en el lugar, la altura y el rumbo en grados\n"
    "  CARPETA/horas.csv        con --horizon o --format horas: la salida y la\n"
    "                           puesta del sol de cada día y sus horas de sol sobre\n"
    "                           el horizonte del lugar\n"
    "  CARPETA/almanaque.csv    con --format almanaque: la salida, el mediodía y la\n"
    "                           puesta del sol de cada fecha del año, en la hora\n"
    "                           oficial con --zone (si no, en la hora solar)\n"
    "  CARPETA/posiciones.csv   con --format posiciones: la altura aparente y el\n"
    "                           acimut del sol cada cuarto de hora del año\n"
    "  CARPETA/fachada.csv      con --format fachada: el primer y el último sol en\n"
    "                           la ventana de cada fecha, sus horas de sol y las\n"
    "                           de sombra total de los aleros y las aletas\n"
    "  CARPETA/transportador.pdf, CARPETA/transportador.svg  con --format\n"
    "                           transportador: el transportador de ángulos de\n"
    "                           sombra, a la escala de la carta polar\n"
    "  CARPETA/ortografica.pdf, CARPETA/ortografica.svg  la carta polar rotulada\n"
    "  CARPETA/rectangular.pdf, CARPETA/rectangular.svg  la carta rectangular\n"
    "                           rotulada\n"
    "  CARPETA/diagrama.html    con --format html: las dos cartas rotuladas en una\n"
    "                           página que se abre sin red: señalando el cielo dice\n"
    "                           cuándo pasa el sol por ahí\n"
    "  korumba-N.png, korumba-N.txt  lo que guarda Ctrl-P\n"
    "\n"
    "Estado de salida:\n"
    "  0    sin errores\n"
    "  1    un fallo del cálculo (el informe \"Error ...\") o del sistema\n"
    "  2    opción, latitud, longitud, zona, año, formato, hoja, fachada,\n"
    "       carpeta, archivo de --horizon, KORUMBA_GRAPHICS o terminal no\n"
    "       válidos\n"
    "  3    ninguna letra DejaVu Sans sirve para las cartas rotuladas, el\n"
    "       transportador y la página, que no se escriben; los demás archivos sí\n"
    "  130  Ctrl-C: el programa termina por la señal, 128 más su número";

// KORUMBA_VERSION has to expand to a string literal, since it is joined to its neighbours at
// compile time. The tests want three numbers separated by dots there, then one licence line of at
// most 80 characters.
constexpr std::string_view versionText =
    "korumba " KORUMBA_VERSION
    "\n"
    "Licencia MIT: puede usarse, copiarse, modificarse y distribuirse, sin garantía.";

// Takes the message as it stands: it already says what is accepted or, like those of ParseSiteTime
// on a missing partner option, brings its own hint.
ProgramOptions UsageError(std::string message) {
  // The braces fill the members by position (mode, latitude, folder, message), so reordering
  // ProgramOptions would break this line and the other braced values below. The members after
  // message keep their defaults.
  return {ProgramMode::usageError, 0, "", std::move(message)};
}

// For a mistake in the shape of the command line, which the usage text explains.
ProgramOptions UsageErrorWithHint(const std::string& message) {
  return UsageError(message + " (vea korumba --help)");
}

// The values of the export as they are typed, before they are checked.
struct ExportValues {
  // Empty while the option has not been given; TakeOption relies on that to tell a repeat, and
  // ExportOptions to tell an absent option from a given one. A value that passed TakeOption has at
  // least one character.
  std::optional<std::string> latitude;
  std::optional<std::string> folder;
  std::optional<std::string> horizonFile;
  std::optional<std::string> formats;
  std::optional<std::string> paper;
  std::optional<std::string> longitude;
  std::optional<std::string> zone;
  std::optional<std::string> year;
  // Three optional texts that TakeOption fills like the others, but that ParseFacadeOptions checks
  // as a group, because an overhang needs a façade.
  FacadeValues facade;
  std::optional<std::string> projection;
};

// Has to name the same formats as the chain in ParseFormats. The test repeats the text in full, so
// a new format changes both places and the help.
constexpr std::string_view formatsAccepted =
    "se acepta una lista de png, csv, pdf, svg, horas, almanaque, posiciones, fachada, "
    "transportador y html separados por comas, cada uno una vez";

// The formats of a list such as "png,pdf", or nullopt for an empty list, an empty or unknown
// name, or a name given twice.
std::optional<ExportFormats> ParseFormats(std::string_view list) {
  // png and csv are on by default in ExportFormats, so both are switched off first: a list
  // replaces the default choice instead of adding to it, and "pdf" gives the PDF alone.
  ExportFormats formats{.png = false, .csv = false};
  // One name per turn, from start to the next comma. For "png,pdf" the first turn reads characters
  // 0 to 2, start becomes 4, and the second turn finds no comma and takes the rest.
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // Without a comma the length npos - start reaches past the end, and substr cuts it there.
    // After a final comma start equals the size, which substr allows: "pdf," gives an empty last
    // name, and so nullopt.
    const std::string_view name = list.substr(start, comma - start);
    // Points at the flag to set, so that the checks for an unknown name and for a repeat are
    // written once. The comparison is exact: "PNG" is unknown.
    bool* chosen = name == "png"             ? &formats.png
                   : name == "csv"           ? &formats.csv
                   : name == "pdf"           ? &formats.pdf
                   : name == "svg"           ? &formats.svg
                   : name == "horas"         ? &formats.sunHours
                   : name == "almanaque"     ? &formats.almanac
                   : name == "posiciones"    ? &formats.positions
                   : name == "fachada"       ? &formats.facade
                   : name == "transportador" ? &formats.protractor
                   : name == "html"          ? &formats.html
                                             : nullptr;
    // A flag that is already set means that the name came earlier in the list, since formats
    // starts with no file chosen; hence "pdf,pdf" is refused.
    if (chosen == nullptr || *chosen) return std::nullopt;
    *chosen = true;
    if (comma == std::string_view::npos) return formats;
    start = comma + 1;
  }
}

// Exact, lower-case names: "A4" is refused like "a3", and the caller words the error.
std::optional<Paper> ParsePaper(std::string_view name) {
  if (name == "a4") return Paper::a4;
  if (name == "letter") return Paper::letter;
  return std::nullopt;
}

// Takes the option at arguments[index] into values, with its value after "=" or else in the next
// argument; index is left on the last argument used. The mistake, or nullopt.
std::optional<std::string> TakeOption(const std::vector<std::string>& arguments, size_t& index,
                                      ExportValues& values) {
  const std::string& argument = arguments[index];
  // The first "=" ends the name, so a value may contain more of them: "--output=x=y" gives the
  // folder "x=y". With no "=" this is npos, and the name below is the whole argument.
  const size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  // Finds the slot for the name; the steps below then treat the options alike. A new option that
  // needs the export also needs a line in ExportOnlyOption, or it would be silently ignored when
  // given without --latitude and --output.
  std::optional<std::string>* value = name == "--latitude"     ? &values.latitude
                                      : name == "--output"     ? &values.folder
                                      : name == "--horizon"    ? &values.horizonFile
                                      : name == "--format"     ? &values.formats
                                      : name == "--paper"      ? &values.paper
                                      : name == "--longitude"  ? &values.longitude
                                      : name == "--zone"       ? &values.zone
                                      : name == "--year"       ? &values.year
                                      : name == "--facade"     ? &values.facade.facade
                                      : name == "--overhang"   ? &values.facade.overhang
                                      : name == "--fins"       ? &values.facade.fins
                                      : name == "--projection" ? &values.projection
                                                               : nullptr;
  if (value == nullptr) {
    // A lone "-" counts as a stray argument, not as an option, hence the size test. The whole
    // argument is shown, value included, through Printable, because a control character in it
    // would break the one-line message.
    const bool isOption = argument.size() > 1 && argument[0] == '-';
    return (isOption ? "opción desconocida: " : "argumento inesperado: ") + Printable(argument);
  }
  // Looked at before the value is read, so a second "--latitude" is a repeat even when its own
  // value is missing. The name is one of the fixed names above and needs no Printable.
  if (value->has_value()) return "opción repetida: " + name;
  // Three outcomes: the text after "=", which may be empty or begin with "--"; the next argument,
  // which moves index on; or nothing, when the arguments end or the next one begins with "--". The
  // slot then stays empty for the check below.
  if (equals != std::string::npos) {
    *value = argument.substr(equals + 1);
  } else if (index + 1 < arguments.size() && !arguments[index + 1].starts_with("--")) {
    // "-34.5" is a latitude, but "--output" after "--latitude" means the value was forgotten.
    *value = arguments[++index];
  }
  if (!value->has_value()) return "falta el valor de " + name;
  // Reached by "--output=" and by an empty separate argument alike. Refusing it here lets the
  // second pass count on a value with text in it.
  if ((*value)->empty()) return "el valor de " + name + " está vacío";
  return std::nullopt;
}

// The longitude in degrees of text, a number as the dialogue reads one from -180 to 180.
std::optional<double> ParseLongitude(std::string_view text) {
  // ParseNumber takes a decimal comma as well as a point, so "-58,38" is -58.38. Both ends of the
  // range are accepted.
  const std::optional<double> number = ParseNumber(text);
  if (!number || *number < -180 || *number > 180) return std::nullopt;
  return number;
}

// The year of text: digits alone, from firstClockYear to lastClockYear.
std::optional<int> ParseYear(std::string_view text) {
  // Four characters at most keep the year at 9999 or less, far from overflow in the sum below.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // For "2024" the year goes 2, 20, 202, 2024. A sign or a point has already failed the digit
    // test, so "+2026" and "2026.0" are refused.
    year = year * 10 + (c - '0');
  }
  // Both ends belong to the range: 1900 and 2200 pass, 1899 and 2201 do not.
  if (year < firstClockYear || year > lastClockYear) return std::nullopt;
  return year;
}

// Why a zone was refused, as the user reads it after "--zone NAME: ".
std::string ZoneRefusalText(std::string_view name) {
  // Shared by the answers below except that for an unreadable file, which names the file instead.
  std::string accepted =
      "se acepta una zona horaria de la base de datos del sistema (Ej: "
      "America/Argentina/Buenos_Aires) o UTC con su diferencia (UTC-3, UTC+5:30)";
  // Asked after TimeZone::Named has already given nothing: its empty result carries no reason, so
  // the name is looked at again for the message.
  const TimeZone::Refusal refusal = TimeZone::WhyRefused(name);
  switch (refusal.reason) {
    case TimeZone::RefusalReason::notAPlace:
      return "no es el nombre de un lugar; " + accepted;
    case TimeZone::RefusalReason::unreadableFile:
      return "el archivo " + Printable(refusal.path) + " no es una zona horaria válida";
    case TimeZone::RefusalReason::noDatabase:
      return accepted + "; la base de datos no está instalada (el paquete tzdata)";
    case TimeZone::RefusalReason::noDatabaseInTzdir: {
      // Appended, not a literal + a temporary string, for which g++ 12 warns of an overlap that
      // cannot happen (-Wrestrict, its bug 105329).
      std::string text = accepted + "; TZDIR";
      // The two texts differ because with an empty TZDIR the system's folder is the one found
      // lacking, while otherwise the folder that TZDIR names is shown.
      if (refusal.path.empty()) {
        text += " está vacía y la carpeta del sistema no tiene";
      } else {
        text += "=";
        text += Printable(refusal.path);
        text += " no tiene";
      }
      return text + " la base de datos de zonas horarias";
    }
    // There is nothing to add for a name such as "Mars/Olympus_Mons": the advice after the switch
    // is the whole answer.
    case TimeZone::RefusalReason::unknown:
      break;
  }
  return accepted;
}

// The site's time of the export's values, or the usage error that they make.
Result<SiteTime> ParseSiteTime(const ExportValues& values) {
  // Starts with no clock and no year, which is what comes back when none of the three options is
  // given.
  SiteTime time;
  // An empty year means either that --year was not given or that its text is wrong. The last block
  // tells the two apart by values.year, after the zone has been checked.
  const std::optional<int> year = values.year ? ParseYear(*values.year) : std::nullopt;
  // Unequal when exactly one of the two was given. Both or neither go on, so the block below may
  // read values.zone after testing values.longitude alone.
  if (values.longitude.has_value() != values.zone.has_value()) {
    return Failure{values.longitude ? "--longitude necesita también --zone (vea korumba --help)"
                                    : "--zone necesita también --longitude (vea korumba --help)"};
  }
  if (values.longitude) {
    const std::optional<double> longitude = ParseLongitude(*values.longitude);
    if (!longitude) {
      return Failure{"--longitude " + Printable(*values.longitude) +
                     ": se acepta un número de -180 a 180, positivo al este (Ej: -58.38)"};
    }
    // The zone's offsets are found for the year of the export, the current one unless given (an
    // ill-formed year is told after the zone).
    time.year = year.value_or(CurrentLocalYear());
    // The year must be settled before this call, because the offsets are looked up for it;
    // value_or has just filled time.year, so it can be dereferenced.
    std::optional<TimeZone> zone = TimeZone::Named(*values.zone, *time.year);
    if (!zone)
      return Failure{"--zone " + Printable(*values.zone) + ": " + ZoneRefusalText(*values.zone)};
    time.clock = SiteClock{*longitude, std::move(*zone)};
  }
  // Also reached without a clock: --year alone sets the year of an almanac in solar time. With a
  // clock and no --year, time.year keeps the current year set above.
  if (values.year) {
    time.year = year;
    if (!year) {
      return Failure{"--year " + Printable(*values.year) + ": se acepta un año de " +
                     std::to_string(firstClockYear) + " a " + std::to_string(lastClockYear)};
    }
  }
  return time;
}

// The first option given that needs the export, if any.
std::optional<std::string_view> ExportOnlyOption(const ExportValues& values) {
  // The order here, not that of the command line, picks the name in the message: "--zone=UTC-3
  // --longitude=-58" without the export complains about --longitude.
  if (values.horizonFile) return "--horizon";
  if (values.formats) return "--format";
  if (values.paper) return "--paper";
  if (values.longitude) return "--longitude";
  if (values.zone) return "--zone";
  if (values.year) return "--year";
  if (values.facade.facade) return "--facade";
  if (values.facade.overhang) return "--overhang";
  if (values.facade.fins) return "--fins";
  if (values.projection) return "--projection";
  return std::nullopt;
}

// The export, once the whole command line has been read.
ProgramOptions ExportOptions(const ExportValues& values) {
  // With neither half of the export, any other option is a mistake. With none at all the default
  // ProgramOptions asks for the dialogue, which is how "korumba --" gets there.
  if (!values.latitude && !values.folder) {
    if (const std::optional<std::string_view> option = ExportOnlyOption(values)) {
      return UsageErrorWithHint(std::string(*option) + " necesita --latitude y --output");
    }
    return {};
  }
  // One of the two is present from here on, as the block above has returned when both were
  // missing; so each message can name the one that was given.
  if (!values.folder) return UsageErrorWithHint("--latitude necesita también --output");
  if (!values.latitude) return UsageErrorWithHint("--output necesita también --latitude");
  // Filled by position again: mode, latitude, folder, an empty message and the horizon file, whose
  // path is passed on unopened.
  ProgramOptions options{ProgramMode::exportCharts, 0, *values.folder, "", values.horizonFile};
  // The branches fill different members: a range sets options.range and leaves latitudeDegrees at
  // 0, while a single latitude leaves the range empty, which tells the export that latitudeDegrees
  // counts.
  if (IsLatitudeRange(*values.latitude)) {
    Result<std::vector<NamedLatitude>> range = ParseLatitudeRange(*values.latitude);
    if (!range) return UsageError(range.error());
    options.range = std::move(*range);
  } else {
    const std::optional<float> latitude = ParseLatitude(*values.latitude);
    if (!latitude) {
      return UsageError("--latitude " + Printable(*values.latitude) + ": " +
                        std::string(invalidLatitudeMessage));
    }
    options.latitudeDegrees = *latitude;
  }
  // An option that was not given leaves the member's default in place, here png and csv. The
  // projection and the paper below work the same way.
  if (values.formats) {
    const std::optional<ExportFormats> formats = ParseFormats(*values.formats);
    if (!formats) {
      return UsageError("--format " + Printable(*values.formats) + ": " +
                        std::string(formatsAccepted));
    }
    options.formats = *formats;
  }
  if (values.projection) {
    const std::optional<PolarProjection> projection = PolarProjectionNamed(*values.projection);
    if (!projection) {
      return UsageError("--projection " + Printable(*values.projection) +
                        ": se acepta equidistante, estereografica, equivalente u ortografica");
    }
    options.projection = *projection;
  }
  if (values.paper) {
    const std::optional<Paper> paper = ParsePaper(*values.paper);
    if (!paper) {
      return UsageError("--paper " + Printable(*values.paper) + ": se acepta a4 o letter");
    }
    options.paper = *paper;
  }
  // Comes after the formats, projection and paper, so with several mistakes on the line the order
  // of this function decides which one is told.
  Result<SiteTime> time = ParseSiteTime(values);
  if (!time) return UsageError(time.error());
  // A year alone is not enough: the clock exists when longitude and zone were both given. The
  // check needs the formats and the time, hence its place after both.
  if (options.formats.positions && !time->clock) {
    return UsageErrorWithHint("--format posiciones necesita --longitude y --zone");
  }
  options.time = std::move(*time);
  // Two layers: a failed Result is a mistake in the façade's values, and an empty optional inside
  // a good one means that no façade was asked for.
  Result<std::optional<Facade>> facade = ParseFacadeOptions(values.facade);
  if (!facade) return UsageError(facade.error());
  options.facade = *facade;
  // --overhang without --facade has already failed in ParseFacadeOptions; this catches the format
  // that asks for the façade's table when there is no façade to compute.
  if (options.formats.facade && !options.facade) {
    return UsageErrorWithHint("--format fachada necesita --facade");
  }
  return options;
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  ExportValues values;
  // index is shared with TakeOption, which moves it on by one when it takes a separate value; the
  // increment here then steps past that value.
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    // Compares the whole argument, so "--help=yes" falls through to TakeOption as an unknown
    // option. Values taken before this point have not been checked for meaning: "--latitude 100
    // --help" is the help.
    const bool help = argument == "--help" || argument == "-h";
    if (help || argument == "--version") {
      // The options after it are not read; an argument that is none is a mistake all the same.
      for (size_t after = index + 1; after < arguments.size(); ++after) {
        // Judged by the first character alone: in "--version --bogus x" the x is refused while
        // --bogus goes unread.
        if (!arguments[after].starts_with('-')) {
          return UsageErrorWithHint("argumento inesperado: " + Printable(arguments[after]));
        }
      }
      return help ? ProgramOptions{ProgramMode::help, 0, "", std::string(usageText)}
                  : ProgramOptions{ProgramMode::version, 0, "", std::string(versionText)};
    }
    // Tested before TakeOption, which would call it an unknown option. Right after an option that
    // lacks its value it does not get here: in "--latitude --" TakeOption reports the missing
    // value first.
    if (argument == "--") {
      // The end of the options. The program takes no other arguments.
      if (index + 1 < arguments.size()) {
        return UsageErrorWithHint("argumento inesperado: " + Printable(arguments[index + 1]));
      }
      // Leaves the loop instead of returning, so that the options before "--" are still checked as
      // a whole: "--latitude=1 --" lacks --output.
      break;
    }
    // What TakeOption reports are mistakes of shape, so the hint is added once, here.
    if (std::optional<std::string> error = TakeOption(arguments, index, values)) {
      return UsageErrorWithHint(*error);
    }
  }
  return ExportOptions(values);
}

}  // namespace korumba
