// Times the export of one latitude as a whole process against the floor program (floor.c), which
// only starts, writes three files of the same sizes whole and ends: the two alternate, run after
// run, so that both see the same machine.
//
//   korumba_export_probe PROGRAM FLOOR [RUNS]
//
// Prints the median of each in milliseconds and how many times the floor the export takes, twice:
// each run into an emptied folder, where the floor is little more than a start, and then the
// ratio, each run replacing the files of the run before, as a user exports again into one folder.
// Then the export of the labelled charts as PDF, of a window's year of sun as fachada.csv, of a
// year's almanac and positions at Buenos Aires, and of the interactive page, each against the
// export of PNG and CSV, alternating too, each replacing its own files of the run before.
// Each run is timed from just before the process is spawned to just after it has been reaped.
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs arguments[0] with arguments and waits for it: the time taken in milliseconds, or nullopt
// when it could not be started or did not exit with status 0.
std::optional<double> TimeProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.data()));
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "korumba_export_probe: %s\n", message.c_str());
  return 1;
}

// The medians of runs of the export and of the floor, alternating. With emptied, each run writes
// into a folder emptied just before it (not timed); otherwise into the folder that the previous run
// wrote, whose files it replaces.
struct Medians {
  double exportMs;
  double floorMs;
};

// Prints one line of an export measured side by side with the png,csv export.
void PrintAgainstPngCsv(const char* measured, int runs, const Medians& medians) {
  std::printf(
      "%s as a process, %d runs alternating with the png,csv export: median %.2f ms, png,csv "
      "%.2f ms, %.2f times\n",
      measured, runs, medians.exportMs, medians.floorMs, medians.exportMs / medians.floorMs);
}

std::optional<Medians> TimeAlternating(const std::vector<std::string>& exportRun,
                                       const std::vector<std::string>& floorRun,
                                       const std::filesystem::path& exportFolder,
                                       const std::filesystem::path& floorFolder, int runs,
                                       bool emptied) {
  std::vector<double> exportTimes;
  std::vector<double> floorTimes;
  for (int run = 0; run < runs; ++run) {
    for (const std::filesystem::path& folder : {exportFolder, floorFolder}) {
      if (!emptied) continue;
      std::filesystem::remove_all(folder);
      std::filesystem::create_directory(folder);
    }
    const std::optional<double> exportTime = TimeProcess(exportRun);
    const std::optional<double> floorTime = TimeProcess(floorRun);
    if (!exportTime || !floorTime) return std::nullopt;
    exportTimes.push_back(*exportTime);
    floorTimes.push_back(*floorTime);
  }
  return Medians{Median(exportTimes), Median(floorTimes)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s PROGRAM FLOOR [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 200;
  char folderTemplate[] = "/tmp/korumba-export-probe-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) return Fail("no temporary folder");
  const std::filesystem::path work = folderTemplate;
  const std::filesystem::path exportFolder = work / "export";
  const std::filesystem::path floorFolder = work / "floor";
  std::filesystem::create_directory(floorFolder);

  const std::vector<std::string> exportRun = {argv[1], "--latitude", "34.5", "--output",
                                              exportFolder.string()};
  if (!TimeProcess(exportRun)) return Fail("the export failed");
  std::vector<std::string> floorRun = {argv[2], floorFolder.string()};
  for (const char* name : {"ortografica.png", "rectangular.png", "tabla.csv"}) {
    floorRun.push_back(std::to_string(std::filesystem::file_size(exportFolder / name)));
  }

  // Into an emptied folder first, as a figure beside the ratio; the ratio last, as a user exports:
  // again and again into one folder.
  const std::optional<Medians> emptied =
      TimeAlternating(exportRun, floorRun, exportFolder, floorFolder, runs, true);
  const std::optional<Medians> replacing =
      TimeAlternating(exportRun, floorRun, exportFolder, floorFolder, runs, false);
  const std::filesystem::path pdfFolder = work / "pdf";
  const std::vector<std::string> pdfRun = {
      argv[1], "--latitude", "34.5", "--output", pdfFolder.string(), "--format", "pdf"};
  const std::optional<Medians> labelled =
      TimeAlternating(pdfRun, exportRun, pdfFolder, exportFolder, runs, false);
  // A window facing the equator at the same site, with an overhang and fins, through a year.
  const std::filesystem::path facadeFolder = work / "facade";
  const std::vector<std::string> facadeRun = {
      argv[1],    "--latitude", "34.5",     "--output", facadeFolder.string(),
      "--format", "fachada",    "--facade", "0",        "--overhang",
      "45",       "--fins",     "20",       "--year",   "2026"};
  const std::optional<Medians> facade =
      TimeAlternating(facadeRun, exportRun, facadeFolder, exportFolder, runs, false);
  // The dated files of Buenos Aires by its clock, against the png,csv export likewise.
  const std::vector<std::string> site = {
      "--longitude", "-58.38", "--zone", "America/Argentina/Buenos_Aires", "--year", "2026"};
  const auto datedRun = [&](const std::filesystem::path& folder, const char* format) {
    std::vector<std::string> run = {argv[1],         "--latitude", "34.6", "--output",
                                    folder.string(), "--format",   format};
    run.insert(run.end(), site.begin(), site.end());
    return run;
  };
  const std::filesystem::path almanacFolder = work / "almanac";
  const std::filesystem::path positionsFolder = work / "positions";
  const std::optional<Medians> almanac = TimeAlternating(
      datedRun(almanacFolder, "almanaque"), exportRun, almanacFolder, exportFolder, runs, false);
  const std::optional<Medians> positions =
      TimeAlternating(datedRun(positionsFolder, "posiciones"), exportRun, positionsFolder,
                      exportFolder, runs, false);
  // The interactive page of the same latitude, and of a site in clock time behind a skyline, the
  // heaviest it gets.
  const std::filesystem::path plainPageFolder = work / "html-34.5";
  const std::vector<std::string> plainPageRun = {
      argv[1], "--latitude", "34.5", "--output", plainPageFolder.string(), "--format", "html"};
  const std::optional<Medians> plainPage =
      TimeAlternating(plainPageRun, exportRun, plainPageFolder, exportFolder, runs, false);
  const std::filesystem::path pageFolder = work / "html";
  const std::filesystem::path skyline =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "docs" /
      "horizonte-ejemplo.csv";
  const std::vector<std::string> pageRun = {argv[1],
                                            "--latitude",
                                            "34.6",
                                            "--longitude",
                                            "-58.38",
                                            "--zone",
                                            "America/Argentina/Buenos_Aires",
                                            "--year",
                                            "2027",
                                            "--horizon",
                                            skyline.string(),
                                            "--output",
                                            pageFolder.string(),
                                            "--format",
                                            "html"};
  const std::optional<Medians> page =
      TimeAlternating(pageRun, exportRun, pageFolder, exportFolder, runs, false);
  if (!emptied || !replacing || !labelled || !almanac || !positions || !facade || !plainPage ||
      !page) {
    return Fail("the export or the floor failed");
  }
  std::printf(
      "export of one latitude into a folder emptied before each run, %d runs alternating with the "
      "floor program: median %.2f ms, floor %.2f ms, %.2f times\n",
      runs, emptied->exportMs, emptied->floorMs, emptied->exportMs / emptied->floorMs);
  std::printf(
      "export of one latitude as a process, %d runs alternating with the floor program, each "
      "replacing the files of the run before: median %.2f ms, floor %.2f ms, ratio %.2f\n",
      runs, replacing->exportMs, replacing->floorMs, replacing->exportMs / replacing->floorMs);
  PrintAgainstPngCsv("export of one latitude with --format pdf", runs, *labelled);
  PrintAgainstPngCsv(
      "export of one latitude with --format fachada (365 dates, an overhang and fins)", runs,
      *facade);
  PrintAgainstPngCsv("export of almanaque.csv (Buenos Aires, 2026)", runs, *almanac);
  PrintAgainstPngCsv("export of posiciones.csv (Buenos Aires, 2026)", runs, *positions);
  PrintAgainstPngCsv("export of one latitude with --format html", runs, *plainPage);
  PrintAgainstPngCsv(
      "export of diagrama.html for Buenos Aires in clock time behind the example skyline", runs,
      *page);
  std::filesystem::remove_all(work);
  return 0;
}
