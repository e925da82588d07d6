/*
 * Checks ParseProgramOptions through its result alone: the mode, the message and the converted
 * values, in several tests with a table of command lines. The last test lists refused command
 * lines with their exact messages. Those messages, the accepted formats and the year limits are
 * written out here again, so a change of wording in the parser has to be made in this file too.
 * Shown puts the command line in the failure output, since a table row has no name of its own.
 * Some zone cases need a time zone database on the machine.
 */
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace korumba {
namespace {

// Brackets around each argument make spaces and empty values visible: "--output" followed by an
// empty text reads "korumba [--output] []".
std::string Shown(const std::vector<std::string>& arguments) {
  std::string shown = "korumba";
  for (const std::string& argument : arguments) shown += " [" + argument + "]";
  return shown;
}

// Two roads to the same mode: an empty vector returns at once, while "--" leaves the loop and
// reaches ExportOptions with nothing stored.
TEST(ParseProgramOptionsTest, NoArgumentsIsTheDialogue) {
  EXPECT_EQ(ParseProgramOptions({}).mode, ProgramMode::dialogue);
  EXPECT_EQ(ParseProgramOptions({"--"}).mode, ProgramMode::dialogue);
}

// Covers both ways of writing a value, either order of the options, a decimal comma, spaces around
// the number, a folder that begins with one dash and one that begins with two, which has to be
// written after "=".
TEST(ParseProgramOptionsTest, TheExportTakesALatitudeAndAFolderInAnyForm) {
  struct Case {
    std::vector<std::string> arguments;
    float latitude;
    std::string folder;
  };
  // "--output=x=y" checks that the first "=" splits, and the row that closes with "--" that the
  // options before it still count.
  const Case cases[] = {
      {{"--latitude", "34.5", "--output", "out"}, 34.5f, "out"},
      {{"--output", "out", "--latitude", "34,5"}, 34.5f, "out"},
      {{"--latitude=-34.5", "--output=/tmp/a b"}, -34.5f, "/tmp/a b"},
      {{"--latitude", "-90", "--output=x=y"}, -90.0f, "x=y"},
      {{"--output", "-out", "--latitude", " 90 "}, 90.0f, "-out"},
      {{"--output=--odd", "--latitude=0"}, 0.0f, "--odd"},
      {{"--latitude", "1", "--output", "o", "--"}, 1.0f, "o"},
      // Too small for a double is 0, as in the dialogue.
      {{"--latitude", "1e-400", "--output", "o"}, 0.0f, "o"},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseProgramOptions(c.arguments);
    // The message is streamed too, so that a row refused by mistake shows the reason; for an
    // accepted one it is empty.
    EXPECT_EQ(options.mode, ProgramMode::exportCharts) << Shown(c.arguments) << options.message;
    // Exact comparison works because the latitudes in the table, such as 34.5 and -90, have exact
    // float values.
    EXPECT_EQ(options.latitudeDegrees, c.latitude) << Shown(c.arguments);
    EXPECT_EQ(options.folder, c.folder) << Shown(c.arguments);
  }
}

// "/no/such/file" is accepted because parsing keeps the path and opens nothing. "-odd.csv" shows
// that a separate value may begin with one dash.
TEST(ParseProgramOptionsTest, TheExportTakesAHorizonFileWithoutReadingIt) {
  struct Case {
    std::vector<std::string> arguments;
    // nullopt stands for a command line without --horizon. That is not the same as an empty path,
    // which is refused.
    std::optional<std::string> horizonFile;
  };
  const Case cases[] = {
      {{"--latitude", "34.5", "--output", "out"}, std::nullopt},
      {{"--horizon", "cielo.csv", "--latitude", "34.5", "--output", "out"}, "cielo.csv"},
      {{"--latitude=1", "--output=o", "--horizon=/no/such/file"}, "/no/such/file"},
      {{"--latitude=1", "--horizon", "-odd.csv", "--output=o"}, "-odd.csv"},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseProgramOptions(c.arguments);
    EXPECT_EQ(options.mode, ProgramMode::exportCharts) << Shown(c.arguments) << options.message;
    EXPECT_EQ(options.horizonFile, c.horizonFile) << Shown(c.arguments);
  }
}

// Shows that a list replaces the default pair of png and csv, that its order does not matter, and
// that --paper leaves the formats alone.
TEST(ParseProgramOptionsTest, FormatsAndPaperChooseTheFilesAndThePage) {
  struct Case {
    std::vector<std::string> extra;
    // The rows fill the flags by position: png, csv, pdf, svg, horas, almanaque, posiciones. Flags
    // left out of the braces take their defaults, so a member inserted among these would shift the
    // expected values.
    ExportFormats formats;
    Paper paper;
  };
  // The first row, with no extra options, is the default choice. The row for posiciones brings a
  // longitude and a zone because the format is refused without a clock; its zone is written with
  // U+2212, the minus sign, in place of the ASCII hyphen.
  const Case cases[] = {
      {{}, {true, true, false, false}, Paper::a4},
      {{"--format", "pdf"}, {false, false, true, false}, Paper::a4},
      {{"--format=svg,png"}, {true, false, false, true}, Paper::a4},
      {{"--format", "csv,pdf,svg,png", "--paper", "letter"},
       {true, true, true, true},
       Paper::letter},
      {{"--paper=a4", "--format=pdf"}, {false, false, true, false}, Paper::a4},
      {{"--paper", "letter"}, {true, true, false, false}, Paper::letter},
      {{"--format", "horas"}, {false, false, false, false, true}, Paper::a4},
      {{"--format=pdf,horas,csv"}, {false, true, true, false, true}, Paper::a4},
      {{"--format=almanaque,png"}, {true, false, false, false, false, true}, Paper::a4},
      {{"--format=posiciones", "--longitude=1", "--zone=UTC\u22123"},
       {false, false, false, false, false, false, true},
       Paper::a4},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--latitude", "34.5", "--output", "out"};
    // Two places in is between the value of --latitude and --output, so the extra options stand in
    // the middle of the command line. An empty extra inserts nothing.
    arguments.insert(arguments.begin() + 2, c.extra.begin(), c.extra.end());
    const ProgramOptions options = ParseProgramOptions(arguments);
    EXPECT_EQ(options.mode, ProgramMode::exportCharts) << Shown(arguments) << options.message;
    EXPECT_EQ(options.formats, c.formats) << Shown(arguments);
    EXPECT_EQ(options.paper, c.paper) << Shown(arguments);
  }
}

TEST(ParseProgramOptionsTest, LongitudeZoneAndYearGiveTheSiteItsTime) {
  // "-58,38" begins with a single dash and so is taken as the separate value of --longitude; its
  // comma is read as the decimal point.
  const ProgramOptions options =
      ParseProgramOptions({"--latitude", "34.6", "--output", "o", "--longitude", "-58,38", "--zone",
                           "America/Argentina/Buenos_Aires", "--year=2024", "--format=almanaque"});
  // ASSERT and not EXPECT, because the lines below dereference the clock, which a refused command
  // line does not have.
  ASSERT_EQ(options.mode, ProgramMode::exportCharts) << options.message;
  ASSERT_TRUE(options.time.clock);
  // Exact equality with a double literal: a longitude that had passed through a float would come
  // out as another number.
  EXPECT_EQ(options.time.clock->longitudeDegrees, -58.38);
  EXPECT_EQ(options.time.clock->zone.Name(), "America/Argentina/Buenos_Aires");
  EXPECT_EQ(options.time.year, 2024);
  EXPECT_TRUE(options.formats.almanac);
  // A fixed offset, the ends of the ranges, and a year alone, for the almanac in solar time.
  const ProgramOptions fixed = ParseProgramOptions(
      {"--latitude=1", "--output=o", "--longitude=180", "--zone=UTC+5:30", "--year=1900"});
  ASSERT_EQ(fixed.mode, ProgramMode::exportCharts) << fixed.message;
  EXPECT_EQ(fixed.time.clock->longitudeDegrees, 180);
  // UTC+5:30 is 5 * 3600 + 30 * 60 = 19800 seconds, positive to the east. A fixed offset does not
  // depend on the instant, so 0 will do.
  EXPECT_EQ(fixed.time.clock->zone.OffsetAt(0), 19800);
  EXPECT_EQ(fixed.time.year, 1900);
  // The year needs neither longitude nor zone, and without them no clock is made.
  const ProgramOptions yearAlone =
      ParseProgramOptions({"--latitude=1", "--output=o", "--year=2200"});
  EXPECT_FALSE(yearAlone.time.clock);
  EXPECT_EQ(yearAlone.time.year, 2200);
  // Without a clock the year stays empty; the current year is filled in when there is a zone to
  // look up.
  const ProgramOptions neither = ParseProgramOptions({"--latitude=1", "--output=o"});
  EXPECT_FALSE(neither.time.clock);
  EXPECT_FALSE(neither.time.year);
}

// What stands to the left of --help or --version is still read for its shape, while options to the
// right are not read, so the first of the two on the line wins.
TEST(ParseProgramOptionsTest, HelpAndVersionEndTheReadingWhereTheyStand) {
  struct Case {
    std::vector<std::string> arguments;
    ProgramMode mode;
  };
  // "--latitude 100" is out of range and yet gives the help, since values are checked after the
  // walk, while "--bogus" before --help fails at once. After "--" even --help is a stray argument.
  const Case cases[] = {
      {{"--help"}, ProgramMode::help},
      {{"-h"}, ProgramMode::help},
      {{"--version"}, ProgramMode::version},
      {{"--help", "--bogus"}, ProgramMode::help},
      {{"--latitude", "34.5", "--version"}, ProgramMode::version},
      {{"--version", "--help"}, ProgramMode::version},
      {{"--bogus", "--help"}, ProgramMode::usageError},
      {{"--latitude", "100", "--help"}, ProgramMode::help},
      {{"--", "--help"}, ProgramMode::usageError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseProgramOptions(c.arguments).mode, c.mode) << Shown(c.arguments);
  }
}

// Characters, not bytes: the help has accented letters.
size_t Utf8Width(const std::string& text) {
  size_t width = 0;
  // Adds 1 for a byte that is not a UTF-8 continuation byte (binary 10xxxxxx) and 0 for one that
  // is. "ó" is 0xC3 0xB3: the first counts, the second does not, so its width is 1.
  for (const char c : text) width += (c & 0xc0) != 0x80;
  return width;
}

TEST(ParseProgramOptionsTest, TheHelpTellsEverythingAUserNeedsInAnEightyColumnTerminal) {
  const std::string help = ParseProgramOptions({"--help"}).message;
  // rfind with position 0 tries the start alone, so the result 0 means that the help begins with
  // this synopsis.
  EXPECT_EQ(help.rfind("Uso: korumba [--latitude GRADOS --output CARPETA [--horizon ARCHIVO]\n"
                       "              [--format LISTA] [--paper HOJA]\n"
                       "              [--longitude GRADOS --zone ZONA] [--year AAAA]\n"
                       "              [--facade GRADOS [--overhang GRADOS] [--fins IZQ,DER]]\n"
                       "              [--projection PROYECCIÓN]]\n",
                       0),
            0u)
      << help;
  // Fragments, not whole lines, so the wording around them can change. The new line and spaces in
  // the exit codes tie each number to the start of its line; a bare digit would be found elsewhere
  // in the text.
  for (const char* word : {"--latitude GRADOS",
                           "DESDE:HASTA:PASO",
                           "--output CARPETA",
                           "-h, --help",
                           "--version",
                           "\n  --  ",
                           "por omisión",
                           "KORUMBA_GRAPHICS",
                           "kitty, sixel",
                           "Ctrl-P",
                           "Ctrl-C",
                           "Ctrl-Z",
                           "ortografica.png",
                           "rectangular.png",
                           "tabla.csv",
                           "korumba-N.png",
                           "korumba-N.txt",
                           "Estado de salida",
                           "\n  0 ",
                           "\n  1 ",
                           "\n  2 ",
                           "\n  130 ",
                           "--horizon ARCHIVO",
                           "horas.csv",
                           "bearing_deg",
                           "altitude_deg",
                           "0 a 360",
                           "--format LISTA",
                           "--paper HOJA",
                           "ortografica.pdf",
                           "rectangular.svg",
                           "--longitude GRADOS",
                           "--zone ZONA",
                           "--year AAAA",
                           "almanaque.csv",
                           "posiciones.csv",
                           "--facade GRADOS",
                           "--overhang GRADOS",
                           "--fins IZQ,DER",
                           "fachada.csv",
                           "--projection PROYECCIÓN",
                           "estereografica",
                           "transportador.pdf"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // ProgramOptions::message is promised without a final new line.
  EXPECT_NE(help.back(), '\n');
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    // Measured in characters: counted in bytes, a line with accented letters would come out longer
    // than it looks on the terminal.
    EXPECT_LE(Utf8Width(line), 80u) << line;
  }
}

// The devices are given out of order, --fins before --facade, which works because
// ParseFacadeOptions gets the three texts together after the walk.
TEST(ParseProgramOptionsTest, TheExportTakesAFacadeWithItsDevices) {
  const ProgramOptions options =
      ParseProgramOptions({"--latitude=-40", "--output=o", "--format=fachada,pdf", "--fins",
                           "20,35.5", "--facade", "180", "--overhang=60"});
  ASSERT_EQ(options.mode, ProgramMode::exportCharts) << options.message;
  EXPECT_TRUE(options.formats.facade);
  // By position: the façade's bearing, the overhang's angle, then the left and right fins in the
  // order of "20,35.5". The comma separates the two fins there, so their decimals take a point.
  EXPECT_EQ(options.facade, (Facade{180, 60, 20, 35.5}));
  // No façade is an empty optional, not a façade with zeros, since 0 is a bearing that can be
  // asked for.
  EXPECT_EQ(ParseProgramOptions({"--latitude=1", "--output=o"}).facade, std::nullopt);
}

TEST(ParseProgramOptionsTest, TheProjectionOfThePolarChartIsNamed) {
  // Empty rather than equidistant: the parser does not fill in the default law that the help
  // names.
  EXPECT_EQ(ParseProgramOptions({"--latitude=1", "--output=o"}).projection, std::nullopt);
  EXPECT_EQ(ParseProgramOptions({"--latitude=1", "--output=o", "--projection", "estereografica"})
                .projection,
            PolarProjection::stereographic);
  // The accented spelling is accepted as well, while the help and the error message list the names
  // without accents. The option also comes first here, ahead of the two that make an export.
  EXPECT_EQ(
      ParseProgramOptions({"--projection=ortográfica", "--latitude=1", "--output=o"}).projection,
      PolarProjection::orthographic);
}

TEST(ParseProgramOptionsTest, TheVersionIsTheNumberAndALineOnTheLicence) {
  const std::string version = ParseProgramOptions({"--version"}).message;
  // regex_match has to cover the whole text, so this also rules out a third line or a final new
  // line: the last part cannot run over a line end.
  EXPECT_TRUE(std::regex_match(version, std::regex("korumba [0-9]+\\.[0-9]+\\.[0-9]+\n"
                                                   "Licencia MIT: [^\n]+")))
      << version;
  // The text after the line break is the licence line alone; it holds "garantía", so it is
  // measured in characters too.
  EXPECT_LE(Utf8Width(version.substr(version.find('\n') + 1)), 80u) << "one row of the terminal";
}

// The rows give the exact message, which also fixes which mistake is told when a line has several,
// and whether the hint to the help follows.
TEST(ParseProgramOptionsTest, AWrongCommandLineIsOneSpanishLine) {
  // Added to mistakes of shape and to missing partner options, not to refused values such as a
  // latitude of 100, whose message already says what is accepted.
  const std::string hint = " (vea korumba --help)";
  // Begins with a colon because the rows put the option and its value, as Printable shows it, in
  // front; the other texts of this kind below do the same.
  const std::string badLatitude =
      ": Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)";
  // A copy of formatsAccepted, which cannot be reached from here because it lives in an unnamed
  // namespace.
  const std::string badFormat =
      ": se acepta una lista de png, csv, pdf, svg, horas, almanaque, posiciones, fachada, "
      "transportador y html separados por comas, cada uno una vez";
  const std::string badLongitude =
      ": se acepta un número de -180 a 180, positivo al este (Ej: -58.38)";
  // The plain form, without the remark on a missing database that ZoneRefusalText can add, so rows
  // such as "Mars/Olympus_Mons" expect the machine to have one. The rows for names that are not
  // places put a reason in between and drop the leading colon and space with substr(2).
  const std::string badZone =
      ": se acepta una zona horaria de la base de datos del sistema (Ej: "
      "America/Argentina/Buenos_Aires) o UTC con su diferencia (UTC-3, UTC+5:30)";
  // The limits are written as numbers, so a change of firstClockYear or lastClockYear shows up
  // here.
  const std::string badYear = ": se acepta un año de 1900 a 2200";
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Some rows fix the order of the checks. In "--latitude -- --output=o" the "--" is not taken as
  // a value, so the value is missing. "--horizon c --output o" complains about --output, because
  // ExportOnlyOption is asked when both halves of the export are absent. Two --format options
  // without an export are a repeat, found during the walk, before anyone asks for --latitude.
  const Case cases[] = {
      {{"--bogus"}, "opción desconocida: --bogus" + hint},
      {{"--Latitude", "34.5", "--output", "out"}, "opción desconocida: --Latitude" + hint},
      {{"--help=yes"}, "opción desconocida: --help=yes" + hint},
      {{"-x"}, "opción desconocida: -x" + hint},
      {{"out"}, "argumento inesperado: out" + hint},
      {{"-"}, "argumento inesperado: -" + hint},
      {{"--latitude", "34.5", "--output", "out", "extra"}, "argumento inesperado: extra" + hint},
      {{"--", "--latitude=1", "--output=o"}, "argumento inesperado: --latitude=1" + hint},
      {{"--latitude", "--", "--output=o"}, "falta el valor de --latitude" + hint},
      {{"--latitude=1", "--", "--output=o"}, "argumento inesperado: --output=o" + hint},
      {{"--latitude=1", "--"}, "--latitude necesita también --output" + hint},
      {{"--latitude"}, "falta el valor de --latitude" + hint},
      {{"--output", "out", "--latitude"}, "falta el valor de --latitude" + hint},
      {{"--latitude", "--output", "out"}, "falta el valor de --latitude" + hint},
      {{"--latitude=", "--output", "out"}, "el valor de --latitude está vacío" + hint},
      {{"--latitude", "34.5", "--output", ""}, "el valor de --output está vacío" + hint},
      {{"--help", "extra"}, "argumento inesperado: extra" + hint},
      {{"--version", "--bogus", "x"}, "argumento inesperado: x" + hint},
      {{"--latitude", "1", "--latitude", "2", "--output", "o"},
       "opción repetida: --latitude" + hint},
      {{"--output=o", "--latitude=1", "--output", "o"}, "opción repetida: --output" + hint},
      {{"--latitude", "34.5"}, "--latitude necesita también --output" + hint},
      {{"--output", "out"}, "--output necesita también --latitude" + hint},
      {{"--horizon", "cielo.csv"}, "--horizon necesita --latitude y --output" + hint},
      {{"--horizon", "c", "--output", "o"}, "--output necesita también --latitude" + hint},
      {{"--latitude=1", "--output=o", "--horizon"}, "falta el valor de --horizon" + hint},
      {{"--latitude=1", "--output=o", "--horizon="}, "el valor de --horizon está vacío" + hint},
      {{"--horizon=a", "--latitude=1", "--output=o", "--horizon=b"},
       "opción repetida: --horizon" + hint},
      {{"--latitude", "100", "--output", "out"}, "--latitude 100" + badLatitude},
      {{"--latitude=-90.0001", "--output", "out"}, "--latitude -90.0001" + badLatitude},
      {{"--latitude", "34.5abc", "--output", "out"}, "--latitude 34.5abc" + badLatitude},
      {{"--latitude", "nan", "--output", "out"}, "--latitude nan" + badLatitude},
      // A control character would break the line or reach the terminal as a command.
      {{"a\nb"}, "argumento inesperado: a\\nb" + hint},
      {{"--x\x1b[2J"}, "opción desconocida: --x\\x1b[2J" + hint},
      {{"--latitude=3\t4", "--output=o"}, "--latitude 3\\t4" + badLatitude},
      {{"--latitude=1", "--output=o", "--format=jpg"}, "--format jpg" + badFormat},
      {{"--latitude=1", "--output=o", "--format", "PNG"}, "--format PNG" + badFormat},
      {{"--latitude=1", "--output=o", "--format", "png,,csv"}, "--format png,,csv" + badFormat},
      {{"--latitude=1", "--output=o", "--format", "pdf,"}, "--format pdf," + badFormat},
      {{"--latitude=1", "--output=o", "--format", "pdf,pdf"}, "--format pdf,pdf" + badFormat},
      {{"--latitude=1", "--output=o", "--format="}, "el valor de --format está vacío" + hint},
      {{"--latitude=1", "--output=o", "--format", ""}, "el valor de --format está vacío" + hint},
      {{"--latitude=1", "--output=o", "--format"}, "falta el valor de --format" + hint},
      {{"--format=pdf", "--format=svg"}, "opción repetida: --format" + hint},
      {{"--format=pdf"}, "--format necesita --latitude y --output" + hint},
      {{"--latitude=1", "--output=o", "--paper", "a3"}, "--paper a3: se acepta a4 o letter"},
      {{"--latitude=1", "--output=o", "--paper=A4"}, "--paper A4: se acepta a4 o letter"},
      {{"--paper=letter"}, "--paper necesita --latitude y --output" + hint},
      {{"--latitude=1", "--output=o", "--paper=a4", "--paper=a4"},
       "opción repetida: --paper" + hint},
      {{"--latitude=1", "--output=o", "--longitude=-58"},
       "--longitude necesita también --zone" + hint},
      {{"--latitude=1", "--output=o", "--zone=UTC-3"},
       "--zone necesita también --longitude" + hint},
      {{"--longitude=-58", "--zone=UTC-3"}, "--longitude necesita --latitude y --output" + hint},
      {{"--year=2026"}, "--year necesita --latitude y --output" + hint},
      {{"--latitude=1", "--output=o", "--longitude=-180.5", "--zone=UTC"},
       "--longitude -180.5" + badLongitude},
      {{"--latitude=1", "--output=o", "--longitude", "58W", "--zone=UTC"},
       "--longitude 58W" + badLongitude},
      {{"--latitude=1", "--output=o", "--longitude=1", "--zone", "Mars/Olympus_Mons"},
       "--zone Mars/Olympus_Mons" + badZone},
      {{"--latitude=1", "--output=o", "--longitude=1", "--zone", "UTC+5:3"},
       "--zone UTC+5:3" + badZone},
      {{"--latitude=1", "--output=o", "--longitude=1", "--zone", "/etc/localtime"},
       "--zone /etc/localtime" + badZone},
      {{"--latitude=1", "--output=o", "--longitude=1", "--zone", "localtime"},
       "--zone localtime: no es el nombre de un lugar; " + badZone.substr(2)},
      {{"--latitude=1", "--output=o", "--longitude=1", "--zone", "Factory"},
       "--zone Factory: no es el nombre de un lugar; " + badZone.substr(2)},
      {{"--latitude=1", "--output=o", "--format=posiciones"},
       "--format posiciones necesita --longitude y --zone" + hint},
      {{"--latitude=1", "--output=o", "--format=posiciones", "--year=2026"},
       "--format posiciones necesita --longitude y --zone" + hint},
      {{"--latitude=1", "--output=o", "--longitude=1", "--zone=UTC", "--zone=UTC"},
       "opción repetida: --zone" + hint},
      {{"--latitude=1", "--output=o", "--year=1899"}, "--year 1899" + badYear},
      {{"--latitude=1", "--output=o", "--year=2201"}, "--year 2201" + badYear},
      {{"--latitude=1", "--output=o", "--year", "2026.0"}, "--year 2026.0" + badYear},
      {{"--latitude=1", "--output=o", "--year", "+2026"}, "--year +2026" + badYear},
      {{"--facade=180"}, "--facade necesita --latitude y --output" + hint},
      {{"--fins=30"}, "--fins necesita --latitude y --output" + hint},
      {{"--latitude=1", "--output=o", "--format=fachada"},
       "--format fachada necesita --facade" + hint},
      {{"--latitude=1", "--output=o", "--overhang=45"},
       "--overhang necesita también --facade" + hint},
      {{"--latitude=1", "--output=o", "--facade=1", "--facade=2"},
       "opción repetida: --facade" + hint},
      {{"--latitude=1", "--output=o", "--facade"}, "falta el valor de --facade" + hint},
      {{"--latitude=1", "--output=o", "--projection=polar"},
       "--projection polar: se acepta equidistante, estereografica, equivalente u ortografica"},
      {{"--projection=equivalente"}, "--projection necesita --latitude y --output" + hint},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = ParseProgramOptions(c.arguments);
    // EXPECT and not ASSERT, so that one wrong row does not hide the ones after it. If the mode is
    // wrong the message is still compared, which helps to see what the parser took the line for.
    EXPECT_EQ(options.mode, ProgramMode::usageError) << Shown(c.arguments);
    EXPECT_EQ(options.message, c.message) << Shown(c.arguments);
  }
}

}  // namespace
}  // namespace korumba
