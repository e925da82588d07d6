// The built program as scripts call it: its exit status, its two output streams and the files
// it leaves, with no terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/font_files.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// What one finished run of the program left: the exit status, already taken out of the wait
// status, and the whole text of its two streams. Run fills it by position, and both streams are
// strings, so swapping those two fields would still compile and cross the streams over.
struct Outcome {
  int status;
  std::string standardOutput;
  std::string standardError;
};

// Starts the built program in two ways. Run goes through the shell, waits and captures the text of
// both streams, for tests of messages and statuses. StartExport spawns the binary directly and
// returns at once with its process id, for tests that send signals or have several exports running
// together; WaitFor then collects the result. GoogleTest makes a new fixture object for each test,
// so the folders held here are not shared between tests.
class ExportE2eTest : public ::testing::Test {
 protected:
  // Runs korumba with arguments (already quoted for the shell), standard input from /dev/null,
  // after the shell commands in before ("ulimit -f 40; ").
  Outcome Run(const std::string& arguments, const std::string& before = "") {
    // A later Run in the same test writes to the same two paths. The shell's redirection empties
    // them first, and Outcome holds copies, so an earlier outcome stays valid.
    const std::string out = streams_.PathOf("out");
    const std::string err = streams_.PathOf("err");
    // The text of before stands directly in front of the command. It can therefore be a shell
    // command with its own semicolon ("ulimit -f 40; ") or variable assignments ending in a space
    // ("TZDIR=/x "), which apply to this one command. Nothing is quoted here, so arguments with
    // special characters must bring their own quotes.
    const int status = std::system(
        (before + KorumbaCommand() + " " + arguments + " >" + out + " 2>" + err + " </dev/null")
            .c_str());
    // system() returns a wait status, from which WEXITSTATUS means something only if the process
    // exited by itself. The check is an EXPECT because GoogleTest's ASSERT macros need a function
    // that returns void.
    EXPECT_TRUE(WIFEXITED(status)) << arguments;
    return {WEXITSTATUS(status), ReadFileText(out), ReadFileText(err)};
  }

  // Starts an export of latitude into out with the further arguments more, its output streams
  // closed and every signal's action the default one; returns its process id.
  static pid_t StartExport(const std::string& latitude, const std::string& out,
                           const std::vector<std::string>& more = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opening by number puts /dev/null on descriptors 0, 1 and 2 in the child: reads give end of
    // file at once and output is discarded. O_RDWR lets the same call serve input and output
    // alike.
    for (int stream : {0, 1, 2}) {
      posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec. If the test runner had been started with SIGINT
    // or SIGHUP ignored, as background jobs and nohup do, the program would inherit that and the
    // signal tests would depend on how they were launched.
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The set of signals given above has no effect without this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> arguments = {KORUMBA_BINARY, "--latitude", latitude, "--output", out};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must be complete before this loop
    // and stay unchanged until the spawn; growing it could move the strings. No shell is involved,
    // so the values need no quoting.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t process = 0;
    // posix_spawn returns the error number itself instead of setting errno, so 0 is success. The
    // child gets the test's own environment through environ.
    EXPECT_EQ(posix_spawn(&process, KORUMBA_BINARY, &actions, &attributes, argv.data(), environ),
              0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return process;
  }

  // The status of process once it has ended, as waitpid gives it.
  static int WaitFor(pid_t process) {
    int status = 0;
    // This also reaps the child, so it is called once for a process. The status is returned
    // undecoded: comparing it with 0 checks at once that the process exited by itself and that its
    // exit status was 0, while a death by signal needs WIFSIGNALED and WTERMSIG.
    waitpid(process, &status, 0);
    return status;
  }

  // The files of an export into a folder of its own, by name.
  std::map<std::string, std::string> ExportOf(const std::string& latitude) {
    // The reference export goes under streams_, not folder, so that it does not show up when a
    // test compares the names in folder. Latitude "0.5" goes to "export-0.5".
    const std::string out = streams_.PathOf("export-" + latitude);
    EXPECT_EQ(WaitFor(StartExport(latitude, out)), 0);
    std::map<std::string, std::string> files;
    for (const std::string& name : exportNames) files[name] = ReadFileText(out + "/" + name);
    return files;
  }

  // The latitude of the export in out, of those in exports, whose files it holds every one;
  // "mixed" when they are of several, "partial" when a file is none of them.
  static std::string WholeExportIn(
      const std::string& out,
      const std::map<std::string, std::map<std::string, std::string>>& exports) {
    // Collects the latitudes whose files were recognised. With exports of 10 and 50, three files
    // of 10 leave {"10"} and give "10"; charts of 50 beside a table of 10 leave both and give
    // "mixed".
    std::set<std::string> latitudes;
    for (const std::string& name : exportNames) {
      const std::string bytes = ReadFileText(out + "/" + name);
      bool known = false;
      for (const auto& [latitude, files] : exports) {
        // The search goes on after a match, so a file with the same bytes in two exports adds both
        // latitudes and the result is "mixed" even for a whole set. The exports compared must
        // therefore differ in every file.
        if (files.at(name) != bytes) continue;
        latitudes.insert(latitude);
        known = true;
      }
      // The name follows the word, as in "partial tabla.csv", so callers test for the beginning
      // and print the rest in the failure message.
      if (!known) return "partial " + name;
    }
    return latitudes.size() == 1 ? *latitudes.begin() : "mixed";
  }

  // The files of an export that names no formats. ExportOf and WholeExportIn rely on it, so they
  // do not suit exports started with a --format argument.
  static inline const std::vector<std::string> exportNames = {"ortografica.png", "rectangular.png",
                                                              "tabla.csv"};
  TemporaryFolder folder;

 private:
  // Kept apart from folder because several tests compare the complete list of names in folder; the
  // captured streams would appear there as unexpected files.
  TemporaryFolder streams_;
};

TEST_F(ExportE2eTest, AnExportPrintsNothingAndExitsZero) {
  const Outcome outcome = Run("--latitude 34,5 --output " + folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.standardOutput, "");
  EXPECT_EQ(outcome.standardError, "");
  // The whole set is compared, so a file too many fails the test just as a file too few does.
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"ortografica.png", "rectangular.png", "tabla.csv"}));
}

TEST_F(ExportE2eTest, AHorizonFileAddsTheHoursOfSun) {
  TemporaryFolder skylines;
  skylines.Write("cielo.csv", "bearing_deg,altitude_deg\n90,30\n270,10\n");
  const Outcome outcome = Run("--latitude -34.5 --horizon " + skylines.PathOf("cielo.csv") +
                              " --output " + folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_EQ(folder.Names("out"), (std::set<std::string>{"horas.csv", "ortografica.png",
                                                        "rectangular.png", "tabla.csv"}));
  // The 21 characters are the length of the expected text: 9 for day_index, 4 for date, 6 for
  // other_ and 2 commas. The rest of the header is left unchecked.
  EXPECT_EQ(folder.Read("out/horas.csv").substr(0, 21), "day_index,date,other_");
}

TEST_F(ExportE2eTest, TheLabelledChartsAreWrittenWhenAsked) {
  const Outcome outcome =
      Run("--latitude=-34.5 --format svg,pdf --paper letter --output " + folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, "");
  // A --format list replaces the default set instead of adding to it: two charts in two formats
  // give four files, with no PNG and no table.
  EXPECT_EQ(folder.Names("out"), (std::set<std::string>{"ortografica.pdf", "rectangular.pdf",
                                                        "ortografica.svg", "rectangular.svg"}));
  EXPECT_TRUE(folder.Read("out/ortografica.pdf").starts_with("%PDF-"));
}

TEST_F(ExportE2eTest, AWindowGivesItsYearOfSunItsMasksAndItsProtractor) {
  // The overhang is one angle, so 63,4 is read with a decimal comma. The fins take one or two
  // angles separated by a comma, so their single value is written with a point; 68,2 would look
  // like a pair.
  const Outcome outcome =
      Run("--latitude 34.6 --facade 0 --overhang 63,4 --fins 68.2 --projection estereografica "
          "--year 2026 --format fachada,pdf,transportador --output " +
          folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"fachada.csv", "ortografica.pdf", "rectangular.pdf",
                                   "transportador.pdf", "transportador.svg"}));
  EXPECT_TRUE(folder.Read("out/fachada.csv")
                  .starts_with("date,first_sun,last_sun,sun_hours,shaded_hours\n2026-01-01,"));
  EXPECT_TRUE(folder.Read("out/transportador.pdf").starts_with("%PDF-"));
  // The same folder without the formats: the window's files go with the rest of the set.
  EXPECT_EQ(Run("--latitude 34.6 --output " + folder.PathOf("out")).status, 0);
  // The second run asked for the default formats, so its three files must be all that is left: the
  // five of the first run would otherwise describe a window that this export does not have.
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"ortografica.png", "rectangular.png", "tabla.csv"}));
}

// The shell's settings under which the program finds only the fonts of fonts/ in the folder of
// fonts given, and no font of the system's, not even through fontconfig.
std::string OnlyFontsOf(const TemporaryFolder& fonts) {
  // A fontconfig configuration that lists no font folders, so that a search through the library
  // finds nothing of the machine's.
  fonts.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  std::filesystem::create_directories(fonts.PathOf("system"));
  // The result is meant for Run's before argument: assignments in front of the command, with the
  // final space that separates them from it. The folder must outlive the runs, since the text
  // holds paths into it.
  return "HOME=" + fonts.path() + " XDG_DATA_HOME=" + fonts.path() +
         " XDG_DATA_DIRS=" + fonts.PathOf("system") +
         " FONTCONFIG_FILE=" + fonts.PathOf("fonts.conf") + " ";
}

TEST_F(ExportE2eTest, ABrokenFontFileIsPassedOverWithALineNamingIt) {
  const std::vector<BrokenFont> broken = BrokenDejaVuSansFiles();
  // The loop below takes one entry of places for each broken font. This must stop the test when
  // the counts differ, or the index could run past the six places.
  ASSERT_EQ(broken.size(), 6u);
  // Each broken file where the program looks before the system's fonts: under each layout of
  // $XDG_DATA_HOME/fonts, in that order, then in ~/.fonts.
  TemporaryFolder fonts;
  // The order is part of the test: the expected lines are joined in this order and compared with
  // standard error as one text, so a change in the search order fails even if the same files are
  // reported.
  const std::string places[] = {
      "data/fonts/truetype/dejavu",   "data/fonts/dejavu", "data/fonts/TTF",
      "data/fonts/dejavu-sans-fonts", "data/fonts",        "home/.fonts"};
  std::string lines;
  for (size_t i = 0; i < broken.size(); ++i) {
    std::filesystem::create_directories(fonts.PathOf(places[i]));
    const std::string file = places[i] + "/DejaVuSans.ttf";
    fonts.Write(file, broken[i].file);
    lines +=
        "korumba: se pasa por alto la letra " + fonts.PathOf(file) + ": " + broken[i].reason + "\n";
  }
  const Outcome outcome =
      Run("--latitude 34.5 --format pdf --output " + folder.PathOf("out"),
          "HOME=" + fonts.PathOf("home") + " XDG_DATA_HOME=" + fonts.PathOf("data") + " ");
  // Unlike OnlyFontsOf, the settings of this run leave the system's font folders in reach. Status
  // 0 therefore depends on a sound DejaVu Sans being installed on the machine that runs the test.
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, lines);
  EXPECT_EQ(folder.Names("out"), (std::set<std::string>{"ortografica.pdf", "rectangular.pdf"}));
}

TEST_F(ExportE2eTest, WithoutASoundFontTheFilesThatNeedNoneAreWrittenAndTheStatusIsThree) {
  TemporaryFolder fonts;
  const std::string onlyThose = OnlyFontsOf(fonts);
  std::filesystem::create_directories(fonts.PathOf("fonts/truetype/dejavu"));
  const std::vector<BrokenFont> broken = BrokenDejaVuSansFiles();
  // Index 2 and the last element are used below, so fewer than three entries would make the first
  // access invalid.
  ASSERT_GE(broken.size(), 3u);
  const std::string first = fonts.PathOf("fonts/truetype/dejavu/DejaVuSans.ttf");
  const std::string second = fonts.PathOf("fonts/DejaVuSans.ttf");
  fonts.Write("fonts/truetype/dejavu/DejaVuSans.ttf", broken[2].file);
  fonts.Write("fonts/DejaVuSans.ttf", broken.back().file);
  const std::string out = folder.PathOf("out");
  // An earlier export's charts, which are of another latitude; it wrote no table.
  ASSERT_EQ(Run("--latitude 10 --format png,pdf --output " + out).status, 0);
  // The whole of standard error when both fonts are unusable: one line for each file passed over,
  // in search order, then one that sums up and names both paths. Several runs below must print
  // exactly this.
  const std::string lines =
      "korumba: se pasa por alto la letra " + first + ": " + broken[2].reason +
      "\nkorumba: se pasa por alto la letra " + second + ": " + broken.back().reason +
      "\nkorumba: ninguna letra DejaVuSans.ttf (DejaVu Sans) sirve para las cartas con rótulos "
      "(se probaron " +
      first + " y " + second + "): instale el paquete fonts-dejavu-core\n";
  const Outcome some = Run("--latitude 34.5 --format png,csv,pdf --output " + out, onlyThose);
  EXPECT_EQ(some.status, 3);
  EXPECT_EQ(some.standardError, lines);
  // The PDF charts of latitude 10 must be gone although no new ones could be drawn. Left in place,
  // they would stand beside the PNGs and the table of 34.5 as if they belonged to the same export.
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"ortografica.png", "rectangular.png", "tabla.csv"}));
  // Only labelled charts asked for: nothing is written.
  const Outcome none = Run("--latitude 20 --format svg --output " + out, onlyThose);
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.standardError, lines);
  // The three names are those left by the run for 34.5; a run that can write none of its formats
  // does not clear the folder either.
  EXPECT_EQ(folder.Names("out"),
            (std::set<std::string>{"ortografica.png", "rectangular.png", "tabla.csv"}));
  // The interactive page is drawn in those fonts too, the positions need none.
  const Outcome page =
      Run("--latitude 20 --format html --output " + folder.PathOf("page"), onlyThose);
  EXPECT_EQ(page.status, 3);
  EXPECT_EQ(page.standardError, lines);
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("page/diagrama.html")));
  const Outcome withPngs =
      Run("--latitude 20 --format png,html --output " + folder.PathOf("pngs"), onlyThose);
  EXPECT_EQ(withPngs.status, 3);
  EXPECT_EQ(folder.Names("pngs"), (std::set<std::string>{"ortografica.png", "rectangular.png"}));
  const Outcome positions =
      Run("--latitude 34.6 --longitude=-58,38 --zone America/Argentina/Buenos_Aires --year 2026 "
          "--format pdf,posiciones --output " +
              folder.PathOf("positions"),
          onlyThose);
  EXPECT_EQ(positions.status, 3);
  EXPECT_EQ(folder.Names("positions"), std::set<std::string>{"posiciones.csv"});
  // A range writes every latitude's other files all the same.
  const Outcome range =
      Run("--latitude=0:1:1 --format png,svg --output " + folder.PathOf("range"), onlyThose);
  EXPECT_EQ(range.status, 3);
  // The range covers two latitudes, 0 and 1, yet the text is the same as for a single export: the
  // font lines appear once for the run, not once for each latitude.
  EXPECT_EQ(range.standardError, lines);
  for (const char* latitude : {"range/0", "range/1"}) {
    EXPECT_EQ(folder.Names(latitude), (std::set<std::string>{"ortografica.png", "rectangular.png"}))
        << latitude;
  }
  // No font at all, and an export that needs none does not look for one.
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  const Outcome missing = Run("--latitude 34.5 --format pdf --output " + out, onlyThose);
  EXPECT_EQ(missing.status, 3);
  // With no file to try, the message says that the font was not found, instead of listing fonts
  // passed over as above.
  EXPECT_EQ(missing.standardError,
            "korumba: no se encontró la letra DejaVuSans.ttf (DejaVu Sans), que dibuja las cartas "
            "con rótulos: instale el paquete fonts-dejavu-core\n");
  const Outcome plain =
      Run("--latitude 34.5 --format png,csv,horas,almanaque --output " + folder.PathOf("plain"),
          onlyThose);
  EXPECT_EQ(plain.status, 0) << plain.standardError;
  EXPECT_EQ(plain.standardError, "");
}

TEST_F(ExportE2eTest, TheSitesClockGivesTheAlmanacAndWithoutTheDatabaseOnlyFixedOffsets) {
  const Outcome outcome =
      Run("--latitude 34.6 --longitude=-58,38 --zone America/Argentina/Buenos_Aires --year 2026 "
          "--format almanaque --output " +
          folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0) << outcome.standardError;
  EXPECT_EQ(outcome.standardError, "");
  EXPECT_EQ(folder.Names("out"), std::set<std::string>{"almanaque.csv"});
  // The row expected below begins with a new line so that it matches only at the start of a row.
  // Times are rounded to the nearest minute: 05:44:21 gives 05:44 and 20:09:49 gives 20:10. The
  // day lasts 14 h 25 min 28 s, which is 14.42 hours.
  const std::string almanac = folder.Read("out/almanaque.csv");
  // PyEphem's sunrise, transit and sunset at 05:44:21, 12:57:10 and 20:09:49 (upper edge under
  // the standard refraction), and 14.42 hours of day.
  EXPECT_NE(almanac.find("\n2026-01-01,-03:00,05:44,12:57,20:10,14.42,"), std::string::npos)
      << almanac.substr(0, 200);
  // A TZDIR that leads to no database: the zone files are looked for where it says, and the
  // message names it.
  const Outcome named = Run(
      "--latitude 34.6 --longitude -58.38 --zone Europe/Madrid --output " + folder.PathOf("bare"),
      "TZDIR=" + folder.PathOf("none") + " ");
  EXPECT_EQ(named.status, 2);
  EXPECT_NE(named.standardError.find("; TZDIR=" + folder.PathOf("none") +
                                     " no tiene la base de datos de zonas horarias\n"),
            std::string::npos)
      << named.standardError;
  const Outcome fixed =
      Run("--latitude 34.6 --longitude -58.38 --zone UTC-3 --format almanaque "
          "--year 2026 --output " +
              folder.PathOf("bare"),
          "TZDIR=" + folder.PathOf("none") + " ");
  EXPECT_EQ(fixed.status, 0) << fixed.standardError;
  // The files must agree byte for byte: the zone is at -03:00 for the whole of 2026, so the fixed
  // offset gives the same clock. This run succeeds with a TZDIR that leads nowhere, which shows
  // that fixed offsets need no database.
  EXPECT_EQ(folder.Read("bare/almanaque.csv"), almanac);
  // The minus sign of the charts' captions, as a user copies it from one.
  const Outcome typographic =
      Run("--latitude 34.6 --longitude -58.38 --zone UTC\u22123 --format almanaque "
          "--year 2026 --output " +
          folder.PathOf("typographic"));
  EXPECT_EQ(typographic.status, 0) << typographic.standardError;
  EXPECT_EQ(folder.Read("typographic/almanaque.csv"), almanac);
}

TEST_F(ExportE2eTest, AZoneFileThatTheLibraryCannotReadIsNamedNotTakenForUtc) {
  std::filesystem::create_directories(folder.PathOf("zones/Site"));
  // The file starts with the signature of a time zone file but its 22 bytes are shorter than the
  // format's 44-byte header, so a check of the signature alone would let it through.
  folder.Write("zones/Site/Garbage", "TZif2 and then no zone");
  const Outcome outcome =
      Run("--latitude 34.6 --longitude -58.38 --zone Site/Garbage --output " + folder.PathOf("out"),
          "TZDIR=" + folder.PathOf("zones") + " ");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.standardError, "korumba: --zone Site/Garbage: el archivo " +
                                       folder.PathOf("zones") +
                                       "/Site/Garbage no es una zona horaria válida\n");
  // The zone must be rejected before the output folder is created.
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("out")));
}

TEST_F(ExportE2eTest, HelpAndVersionGoToStandardOutputWithStatusZero) {
  struct Case {
    std::string arguments;
    std::string start;
  };
  const Case cases[] = {
      {"--help", "Uso: korumba [--latitude GRADOS --output CARPETA [--horizon ARCHIVO]\n"},
      {"-h", "Uso: korumba [--latitude GRADOS --output CARPETA [--horizon ARCHIVO]\n"},
      {"--version", "korumba " KORUMBA_VERSION "\nLicencia MIT: "},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 0) << c.arguments;
    // rfind with position 0 can match at the very start only, so this is a test of how the text
    // begins.
    EXPECT_EQ(outcome.standardOutput.rfind(c.start, 0), 0u) << outcome.standardOutput;
    EXPECT_TRUE(outcome.standardOutput.ends_with('\n'));
    EXPECT_EQ(outcome.standardError, "") << c.arguments;
  }
}

TEST_F(ExportE2eTest, AnythingWrongIsOneLineOnStandardErrorStatusTwoAndNoFile) {
  // This file has two uses: the case with plain/out needs a path whose parent is not a folder, and
  // after each case it must still be the one name in folder.
  folder.Write("plain", "a file, not a folder");
  TemporaryFolder skylines;
  // The bad value stands on the third line, counting the header and the comment, which is why the
  // expected message says ":3:". The file lives in a folder of its own to keep the check of
  // folder's names exact.
  skylines.Write("wrong.csv", "bearing_deg,altitude_deg\n# the school\n90,abc\n");
  struct Case {
    std::string arguments;
    std::string error;
  };
  // The errors are given without the "korumba: " in front and the new line at the end, which the
  // loop adds. The count in the range case is 180 / 0.001 + 1 = 180001. In the cases with control
  // characters, single quotes carry the raw bytes through the shell, and the message must show
  // them spelled out: a new line as \n, escape as \x1b and the bell as \x07.
  const Case cases[] = {
      {"--latitude 100 --output " + folder.PathOf("out"),
       "--latitude 100: Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)"},
      {"--bogus", "opción desconocida: --bogus (vea korumba --help)"},
      {"--latitude 34.5 --format png,jpg --output " + folder.PathOf("out"),
       "--format png,jpg: se acepta una lista de png, csv, pdf, svg, horas, almanaque, posiciones, "
       "fachada, transportador y html separados por comas, cada uno una vez"},
      {"--latitude 34.5 --facade 400 --output " + folder.PathOf("out"),
       "--facade 400: se acepta el rumbo hacia el que mira la fachada, de 0 a 360 grados desde el "
       "norte en el sentido de las agujas del reloj (Ej: 180)"},
      {"--latitude 34.5 --facade 0 --overhang 95 --format fachada --output " + folder.PathOf("out"),
       "--overhang 95: se acepta el ángulo de sombra vertical del alero, de 0 a 90 grados (Ej: "
       "60)"},
      {"--latitude 34.5 --facade 0 --fins 30,40,50 --output " + folder.PathOf("out"),
       "--fins 30,40,50: se aceptan los ángulos de sombra horizontal de las aletas izquierda y "
       "derecha vistas desde dentro, de 0 a 90 grados, separados por una coma, o uno para las dos "
       "(Ej: 30,45 o 30)"},
      {"--latitude 34.5 --fins 30 --format fachada --output " + folder.PathOf("out"),
       "--fins necesita también --facade (vea korumba --help)"},
      {"--latitude 34.5 --format fachada --output " + folder.PathOf("out"),
       "--format fachada necesita --facade (vea korumba --help)"},
      {"--latitude 34.5 --projection gnomonica --format pdf --output " + folder.PathOf("out"),
       "--projection gnomonica: se acepta equidistante, estereografica, equivalente u "
       "ortografica"},
      {"--latitude 34.5 --format posiciones --output " + folder.PathOf("out"),
       "--format posiciones necesita --longitude y --zone (vea korumba --help)"},
      {"--latitude 34.5 --longitude -58.38 --zone America/Buenos_Ayres --output " +
           folder.PathOf("out"),
       "--zone America/Buenos_Ayres: se acepta una zona horaria de la base de datos del sistema "
       "(Ej: America/Argentina/Buenos_Aires) o UTC con su diferencia (UTC-3, UTC+5:30)"},
      {"--latitude 34.5 --longitude 200 --zone UTC-3 --output " + folder.PathOf("out"),
       "--longitude 200: se acepta un número de -180 a 180, positivo al este (Ej: -58.38)"},
      {"--latitude 34.5 --zone UTC-3 --format almanaque --output " + folder.PathOf("out"),
       "--zone necesita también --longitude (vea korumba --help)"},
      {"--latitude 34.5 --year 1850 --format almanaque --output " + folder.PathOf("out"),
       "--year 1850: se acepta un año de 1900 a 2200"},
      {"--latitude 34.5 --format pdf --paper a5 --output " + folder.PathOf("out"),
       "--paper a5: se acepta a4 o letter"},
      {"--latitude 34.5", "--latitude necesita también --output (vea korumba --help)"},
      {"--latitude 34.5 --output " + folder.PathOf("plain/out"),
       "no se pudo crear la carpeta " + folder.PathOf("plain/out") + ": no es una carpeta"},
      {"--latitude 1:0:1 --output " + folder.PathOf("out"),
       "--latitude 1:0:1: DESDE es mayor que HASTA"},
      {"--latitude=-90:90:0.001 --output " + folder.PathOf("out"),
       "--latitude -90:90:0.001: son 180001 latitudes; el máximo es 100000"},
      {"--latitude 34.5 --output " + folder.PathOf("out") + " --horizon " +
           skylines.PathOf("wrong.csv"),
       skylines.PathOf("wrong.csv") +
           ":3: altitude_deg no es un número con punto decimal: \"abc\""},
      {"--latitude 34.5 --output " + folder.PathOf("out") + " --horizon " +
           skylines.PathOf("missing.csv"),
       "no se pudo leer " + skylines.PathOf("missing.csv") + ": no existe el archivo o la carpeta"},
      // Neither a new line nor a command to the terminal reaches standard error.
      {"--latitude 34.5 --output '" + folder.PathOf("no\nwhere\x1b]2;PWNED\a/out") + "'",
       "no se pudo crear la carpeta " + folder.PathOf("no\\nwhere\\x1b]2;PWNED\\x07/out") +
           ": no existe el archivo o la carpeta"},
      {"--latitude 34.5 --output " + folder.PathOf("out") + " --horizon '" +
           skylines.PathOf("no\nsky\x1b[2J.csv") + "'",
       "no se pudo leer " + skylines.PathOf("no\\nsky\\x1b[2J.csv") +
           ": no existe el archivo o la carpeta"},
      {"--latitude '3\x1b[2J' --output " + folder.PathOf("out"),
       "--latitude 3\\x1b[2J: Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)"},
      // The dialogue needs a terminal.
      {"",
       "la entrada y la salida estándar deben ser una terminal; para escribir los "
       "diagramas en archivos, use --latitude GRADOS --output CARPETA"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_EQ(outcome.standardOutput, "") << c.arguments;
    // Comparing the complete text also proves that there is just one line.
    EXPECT_EQ(outcome.standardError, "korumba: " + c.error + "\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plain"}) << c.arguments;
  }
}

TEST_F(ExportE2eTest, ARangeWritesAFolderForEachLatitudeSilently) {
  const Outcome outcome = Run("--latitude=-1:1:0,5 --output " + folder.PathOf("out"));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.standardOutput, "");
  EXPECT_EQ(outcome.standardError, "");
  // From -1 to 1 in steps of 0.5 there are five latitudes, both ends included. The step was typed
  // with a comma, but the folder names use a point, and zero is "0" without a sign.
  EXPECT_EQ(folder.Names("out"), (std::set<std::string>{"-1", "-0.5", "0", "0.5", "1"}));
  // One folder of the range is compared with a single export of the same latitude, byte for byte.
  const std::map<std::string, std::string> alone = ExportOf("0.5");
  for (const std::string& name : exportNames) {
    EXPECT_EQ(folder.Read("out/0.5/" + name), alone.at(name)) << name;
  }
}

// Each signal that would end the process, in the middle of a long range: the exports under way
// finish, no other begins, and the process ends by the signal, leaving every folder whole and no
// temporary file.
TEST_F(ExportE2eTest, ASignalStopsARangeBetweenWholeFolders) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,
                                 SIGALRM, SIGVTALRM, SIGRTMIN + 1}) {
    SCOPED_TRACE(signalNumber);
    const std::string out = "out-" + std::to_string(signalNumber);
    // The range has 180 / 0.01 + 1 = 18001 latitudes, enough work for the signal to arrive long
    // before the end.
    const pid_t process = StartExport("-90:90:0.01", folder.PathOf(out));
    // Until the first latitude's folder is there, however slow the start, so that the signal
    // comes while exports are under way.
    EXPECT_TRUE(WaitUntil([&] { return !folder.Names(out).empty(); }));
    kill(process, signalNumber);
    const int status = WaitFor(process);
    // The process must die by the signal, not exit with a status of its own, so that whoever
    // started it can see why it ended. WTERMSIG has no meaning otherwise, hence the ASSERT.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    const std::set<std::string> written = folder.Names(out);
    EXPECT_FALSE(written.empty());
    // Fewer folders than latitudes shows that the range was cut short instead of running to its
    // end.
    EXPECT_LT(written.size(), 18001u);
    const std::set<std::string> whole(exportNames.begin(), exportNames.end());
    for (const std::string& name : written) {
      // Equality with the exact set catches both a file not yet written and a temporary one left
      // behind.
      EXPECT_EQ(folder.Names(out + "/" + name), whole) << name;
    }
  }
}

// Ranges of labelled charts, many at once on a loaded machine, again and again, three of them
// into one folder: none aborts, and every folder holds its latitude's files exported alone.
TEST_F(ExportE2eTest, RangesOfLabelledChartsAtOnceNeverAbortAndGiveTheFilesOfSingleExports) {
  const std::vector<std::string> labelled = {"--format", "pdf,svg"};
  const std::vector<std::string> shared = {"--format", "svg,horas"};
  std::map<std::string, std::map<std::string, std::string>> alone;
  // The reference files are kept under the format list itself, the second element of each vector,
  // so the two kinds of range can be looked up separately.
  for (const std::vector<std::string>& formats : {labelled, shared}) {
    const std::string out = folder.PathOf("alone-" + formats[1] + "/-21");
    std::filesystem::create_directories(out);
    ASSERT_EQ(WaitFor(StartExport("-21", out, formats)), 0);
    for (const std::string& name : folder.Names(out)) {
      alone[formats[1]][name] = ReadFileText(out + "/" + name);
    }
  }
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::pair<pid_t, std::string>> running;
    // Four ranges with a folder each, then three that share one, so seven processes run at once in
    // a round. All are started before the first is waited for; otherwise they would not overlap.
    for (int range = 0; range < 4; ++range) {
      const std::string out = std::to_string(round) + "-" + std::to_string(range);
      running.push_back({StartExport("-90:90:3", folder.PathOf(out), labelled), out});
    }
    const std::string together = std::to_string(round) + "-together";
    for (int range = 0; range < 3; ++range) {
      running.push_back({StartExport("-90:90:3", folder.PathOf(together), shared), together});
    }
    for (const auto& [process, out] : running) {
      EXPECT_EQ(WaitFor(process), 0) << out;
      const std::string formats = out == together ? shared[1] : labelled[1];
      // From -90 to 90 in steps of 3 there are 180 / 3 + 1 = 61 latitudes, with -21 among them.
      // The shared folder must hold the same 61, since its three ranges cover the same latitudes.
      EXPECT_EQ(folder.Names(out).size(), 61u) << out;
      for (const auto& [name, bytes] : alone[formats]) {
        EXPECT_EQ(ReadFileText(out + "/-21/" + name), bytes) << out << " " << name;
      }
    }
    for (const auto& [process, out] : running) std::filesystem::remove_all(out);
  }
}

TEST_F(ExportE2eTest, AFullDiskLeavesTheEarlierExportAsItWas) {
  ASSERT_EQ(Run("--latitude 10 --output " + folder.path()).status, 0);
  std::map<std::string, std::string> earlier;
  for (const std::string& name : exportNames) earlier[name] = folder.Read(name);
  // A limit on the size of a file (in blocks of 512 bytes) stands in for the full disk: the
  // charts fit under it, the table does not. The program gets EFBIG, not SIGXFSZ.
  const Outcome outcome = Run("--latitude 50 --output " + folder.path(), "ulimit -f 40; ");
  // The limit of 40 blocks is 20480 bytes. The charts are within it, so the failure comes at the
  // table, and the charts of latitude 50 must not have replaced the earlier ones by then.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.standardError, "korumba: no se pudo escribir " + folder.PathOf("tabla.csv") +
                                       ": el archivo es demasiado grande\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>(exportNames.begin(), exportNames.end()));
  for (const std::string& name : exportNames) EXPECT_EQ(folder.Read(name), earlier[name]) << name;
}

// A range that cannot write its files leaves nothing, as a single export: not even its folder.
TEST_F(ExportE2eTest, AFailedRangeLeavesNoFolderBehind) {
  const Outcome outcome =
      Run("--latitude=0:10:1 --output " + folder.PathOf("out"), "ulimit -f 50; ");
  EXPECT_EQ(outcome.status, 2);
  // Just the end is compared, so the test does not depend on which latitude's file the message
  // names.
  EXPECT_TRUE(outcome.standardError.ends_with(": el archivo es demasiado grande\n"))
      << outcome.standardError;
  EXPECT_EQ(folder.Names(), std::set<std::string>{});
}

TEST_F(ExportE2eTest, ExportsIntoOneFolderAtOnceTakeTurnsAndEachLeavesAWholeSet) {
  // The reference sets are made one after the other, before any exports compete, and both are
  // needed to tell a whole set from a mixture.
  const std::map<std::string, std::map<std::string, std::string>> exports = {
      {"10", ExportOf("10")}, {"50", ExportOf("50")}};
  // Four at once: with two, the second one usually starts too late to meet the first.
  for (int trial = 0; trial < 40; ++trial) {
    TemporaryFolder shared;
    std::vector<pid_t> running;
    for (const char* latitude : {"10", "50", "10", "50"}) {
      running.push_back(StartExport(latitude, shared.path()));
    }
    // A process that finds the folder in use must wait for its turn and still succeed, not give up
    // with an error.
    for (pid_t process : running) EXPECT_EQ(WaitFor(process), 0);
    const std::string latitude = WholeExportIn(shared.path(), exports);
    // Either latitude is right, since the order of the turns is not fixed; "mixed" or "partial"
    // would mean that two exports had overlapped.
    EXPECT_TRUE(latitude == "10" || latitude == "50") << "trial " << trial << ": " << latitude;
    EXPECT_EQ(shared.Names(), std::set<std::string>(exportNames.begin(), exportNames.end()));
  }
}

TEST_F(ExportE2eTest, AfterAKillNoFileIsPartialAndTheNextExportClearsWhatWasLeft) {
  const std::map<std::string, std::map<std::string, std::string>> exports = {
      {"10", ExportOf("10")}, {"50", ExportOf("50")}};
  // Kills at moments spread over an export's life: before, during and after its writing.
  std::mt19937 random(20261223);
  // The delays run from 0 to 6 milliseconds. The fixed seed repeats the same delays with the same
  // library, though where they fall within an export still depends on the machine's speed.
  std::uniform_int_distribution<int> delayUs(0, 6000);
  for (int trial = 0; trial < 40; ++trial) {
    TemporaryFolder shared;
    // A complete set of latitude 10 is put in place first, so that the killed export has files to
    // replace and not merely an empty folder to fill.
    ASSERT_EQ(WaitFor(StartExport("10", shared.path())), 0);
    const pid_t killed = StartExport("50", shared.path());
    usleep(static_cast<useconds_t>(delayUs(random)));
    kill(killed, SIGKILL);
    // The result is not checked because the export may have finished before the kill. The wait
    // itself matters: after it the process can no longer change the folder that is examined next.
    WaitFor(killed);
    const std::string latitude = WholeExportIn(shared.path(), exports);
    // "mixed" is accepted here: SIGKILL cannot be handled, so the process may stop after replacing
    // some of the files. What must hold is that each file is entirely from one export or the
    // other.
    EXPECT_FALSE(latitude.starts_with("partial")) << "trial " << trial << ": " << latitude;
    ASSERT_EQ(WaitFor(StartExport("10", shared.path())), 0);
    EXPECT_EQ(WholeExportIn(shared.path(), exports), "10");
    // Whatever the killed process left must neither block this export nor remain after it.
    EXPECT_EQ(shared.Names(), std::set<std::string>(exportNames.begin(), exportNames.end()))
        << "trial " << trial;
  }
}

}  // namespace
}  // namespace korumba
