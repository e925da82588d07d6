#include "export/export_range.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

#include "base/fault.h"
#include "base/printable.h"
#include "base/system_error.h"
#include "output/file_output.h"
#include "output/signals_held_back.h"
#include "output/temporary_file.h"
#include "output/worker_processes.h"

namespace korumba {
namespace {

// A worker for each core, and no more workers than there are exports.
int WorkerCount(size_t exports) {
  const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<int>(std::clamp<size_t>(exports, 1, cores));
}

// How a worker tells a failed export: its first letter says of what kind.
constexpr char failureReport = 'S';    // a Failure: the message follows
constexpr char faultReport = 'F';      // a Fault: its error number and location follow
constexpr char exceptionReport = 'E';  // an exception: its what() follows

// Exports latitude into its subfolder of folder, and reports a failure of any kind.
TaskReport ExportOne(const NamedLatitude& latitude, const std::string& subfolder,
                     const PreparedExport& prepared) {
  try {
    const Status exported = ExportPreparedCharts(latitude.degrees, subfolder, prepared);
    if (exported) return std::nullopt;
    return failureReport + exported.error();
  } catch (const Fault& fault) {
    return faultReport + std::to_string(fault.errorNumber) + " " + std::to_string(fault.location);
  } catch (const std::exception& error) {
    return exceptionReport + std::string(error.what());
  } catch (...) {
    return exceptionReport +
           ("no se pudo escribir la carpeta " + Printable(subfolder) + ": error desconocido");
  }
}

// The outcome of a report as the export of one latitude would have had it: its Failure, or its
// Fault or exception thrown again.
Status Outcome(const std::string& report) {
  const std::string text = report.substr(1);
  switch (report.empty() ? exceptionReport : report[0]) {
    case failureReport:
      return Failure{text};
    case faultReport: {
      Fault fault{};
      std::sscanf(text.c_str(), "%d %u", &fault.errorNumber, &fault.location);
      throw fault;
    }
    default:
      throw SystemError(text);
  }
}

// "por la señal SIGKILL", or "con el estado 70" for a worker that exited.
std::string HowWorkerEnded(int lostBy) {
  if (lostBy > 128) return "con el estado " + std::to_string(lostBy - 128);
  const char* name = sigabbrev_np(lostBy);
  return "por la señal " + (name ? "SIG" + std::string(name) : std::to_string(lostBy));
}

std::string SubfolderOf(const std::string& folder, const NamedLatitude& latitude) {
  return (std::filesystem::path(folder) / latitude.name).string();
}

// The run's outcome, with the signals held back. A lost worker's temporaries go at once.
Status RunExports(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
                  const PreparedExport& prepared) {
  const WorkerRun run =
      RunInWorkerProcesses(latitudes.size(), WorkerCount(latitudes.size()), [&](size_t task) {
        return ExportOne(latitudes[task], SubfolderOf(folder, latitudes[task]), prepared);
      });
  if (run.firstReport) return Outcome(*run.firstReport);
  if (run.lostTask) {
    const std::string subfolder = SubfolderOf(folder, latitudes[*run.lostTask]);
    RemoveStaleTemporaries(subfolder, ExportFileNames());
    throw SystemError("no se pudo escribir la carpeta " + Printable(subfolder) +
                      ": el proceso que la escribía terminó " + HowWorkerEnded(run.lostBy));
  }
  return {};
}

}  // namespace

Status ExportLatitudes(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
                       const ExportRequest& request) {
  Result<PreparedExport> prepared = PrepareExport(request);
  if (!prepared) return Failure{prepared.error()};
  // The current year read once, so that a run across midnight of 31 December has one year.
  SiteTime& time = prepared->time;
  if (!time.year && (request.formats.almanac || time.clock)) time.year = CurrentLocalYear();
  // Held back here, before the folder is made and the workers start, so that they all inherit
  // it and a signal waits for the whole run instead of ending it in some worker's set, or
  // leaving the folder made and empty. The end of this block lets a waiting signal act.
  const SignalsHeldBack heldBack;
  const bool folderExisted = FolderExists(folder);
  if (Status made = MakeFolder(folder); !made) return made;
  std::exception_ptr thrown;
  Status outcome;
  try {
    outcome = RunExports(latitudes, folder, *prepared);
  } catch (...) {
    thrown = std::current_exception();
  }
  if ((thrown || !outcome) && !folderExisted) {
    std::vector<std::string> subfolders;
    for (const NamedLatitude& latitude : latitudes) subfolders.push_back(latitude.name);
    RemoveWrittenFolder(folder, subfolders, ExportFileNames());
  }
  if (thrown) std::rethrow_exception(thrown);
  return outcome;
}

}  // namespace korumba
