#include "export/export_range.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "export/export_charts.h"
#include "output/file_output.h"
#include "output/signals_held_back.h"

namespace korumba {
namespace {

// A thread for each core, and no more threads than there are exports.
int ThreadCount(size_t exports) {
  const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<int>(std::clamp<size_t>(exports, 1, cores));
}

// What the threads of one run share: the next latitude to take, and the first failure.
class RangeRun {
 public:
  RangeRun(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
           const std::optional<Skyline>& skyline, ExportFormats formats, Paper paper,
           const SiteTime& time)
      : latitudes_(latitudes),
        folder_(folder),
        skyline_(skyline),
        formats_(formats),
        paper_(paper),
        time_(time) {}

  // Exports the latitudes not yet taken, one after another, until none is left, one has failed
  // or a held-back signal waits.
  void Work() {
    while (!stopped_) {
      const size_t index = next_++;
      if (index >= latitudes_.size()) return;
      const NamedLatitude& latitude = latitudes_[index];
      try {
        const std::string subfolder = (std::filesystem::path(folder_) / latitude.name).string();
        if (const Status exported =
                ExportChartsBehind(latitude.degrees, subfolder, skyline_, formats_, paper_, time_);
            !exported) {
          Fail(exported.error(), nullptr);
        }
      } catch (...) {
        Fail({}, std::current_exception());
      }
      if (HeldBackSignalIsPending()) stopped_ = true;
    }
  }

  // The outcome, once every thread has finished: the first failure's message, or its exception
  // thrown again.
  Status Outcome() const {
    if (exception_) std::rethrow_exception(exception_);
    if (error_) return Failure{*error_};
    return {};
  }

 private:
  void Fail(std::string error, std::exception_ptr exception) {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    if (error_ || exception_) return;
    if (exception) {
      exception_ = exception;
    } else {
      error_ = std::move(error);
    }
  }

  const std::vector<NamedLatitude>& latitudes_;
  const std::string& folder_;
  const std::optional<Skyline>& skyline_;
  const ExportFormats formats_;
  const Paper paper_;
  const SiteTime time_;
  std::atomic<size_t> next_ = 0;
  std::atomic<bool> stopped_ = false;
  std::mutex mutex_;
  std::optional<std::string> error_;
  std::exception_ptr exception_;
};

}  // namespace

Status ExportLatitudes(const std::vector<NamedLatitude>& latitudes, const std::string& folder,
                       const std::optional<std::string>& horizonFile, ExportFormats formats,
                       Paper paper, const SiteTime& time) {
  const Result<std::optional<Skyline>> skyline = ReadExportSkyline(horizonFile);
  if (!skyline) return Failure{skyline.error()};
  // The current year read once, so that a run across midnight of 31 December has one year.
  SiteTime runTime = time;
  if (!runTime.year && (formats.almanaque || runTime.clock)) runTime.year = CurrentLocalYear();
  RangeRun run(latitudes, folder, *skyline, formats, paper, runTime);
  {
    // Held back here, before the folder is made and the threads start, so that they all inherit
    // it and a signal waits for the whole process instead of ending it in some thread's set, or
    // leaving the folder made and empty. Once the threads are done, the end of this block lets a
    // waiting signal act.
    const SignalsHeldBack heldBack;
    if (Status made = MakeFolder(folder); !made) return made;
    std::vector<std::thread> helpers;
    try {
      for (int i = 1; i < ThreadCount(latitudes.size()); ++i) {
        helpers.emplace_back([&run] { run.Work(); });
      }
    } catch (const std::system_error&) {
      // No more threads to be had: the ones there are share the work.
    }
    run.Work();
    for (std::thread& helper : helpers) helper.join();
  }
  return run.Outcome();
}

}  // namespace korumba
