#include "export/export_range.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <thread>

#include "base/printable.h"
#include "base/system_error.h"
#include "export/export_outcome.h"
#include "output/file_output.h"
#include "output/signals_held_back.h"
#include "output/temporary_file.h"
#include "processes/worker_processes.h"

namespace korumba {
namespace {

// A worker for each core, and no more workers than there are exports.
int WorkerCount(size_t exports) {
  const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<int>(std::clamp<size_t>(exports, 1, cores));
}

// Exports latitude into its subfolder of folder, and reports a failure of any kind.
TaskReport ExportOne(const NamedLatitude& latitude, const std::string& subfolder,
                     const PreparedExport& prepared) {
  try {
    const Status exported = ExportPreparedCharts(latitude.degrees, subfolder, prepared);
    if (exported) return std::nullopt;
    return FailureOutcome(exported.error());
  } catch (...) {
    return ExceptionOutcome();
  }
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
  if (run.firstReport) {
    const Result<std::string> outcome = TakeOutcome(*run.firstReport);
    if (!outcome) return Failure{outcome.error()};
  }
  if (run.lostTask) {
    const std::string subfolder = SubfolderOf(folder, latitudes[*run.lostTask]);
    RemoveStaleTemporaries(subfolder, ExportFileNames());
    throw SystemError(EndedWorkMessage("escribir la carpeta " + Printable(subfolder), run.lostBy));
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
  if (!time.year && request.formats.almanac) time.year = CurrentLocalYear();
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
