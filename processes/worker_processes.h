// Tasks run side by side in worker processes forked from this one, so that no two of them share a
// library's state (the fonts' faces, which threads would take turns at behind their lock).
#ifndef KORUMBA_PROCESSES_WORKER_PROCESSES_H_
#define KORUMBA_PROCESSES_WORKER_PROCESSES_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace korumba {

// What a task hands back: nothing when it succeeded, else a report of its failure, at most
// maxReportSize bytes, for the caller alone to read.
using TaskReport = std::optional<std::string>;
constexpr size_t maxReportSize = 2048;

// How RunInWorkerProcesses ended.
struct WorkerRun {
  // The report of the first task that failed, and which it was.
  std::optional<std::string> firstReport;
  size_t reportedTask = 0;
  // A worker that ended without finishing its task (killed, or out of memory): that task, and
  // the signal that ended the worker, or 128 + its exit status.
  std::optional<size_t> lostTask;
  int lostBy = 0;
};

// Runs runTask(0) ... runTask(taskCount - 1), each once, in up to workerCount processes forked
// from this one, which take the tasks one after another; without a single process to be had it
// runs them here. Needs the process to have one thread and to hold back the signals that end it
// (SignalsHeldBack), which the workers inherit. After a failure, a lost worker or a held-back
// signal, no further task begins and those under way finish. A held-back signal that came to a
// worker alone is raised here too, to act when the caller lets the held-back signals go. runTask
// must not throw; a worker in which it does is lost.
WorkerRun RunInWorkerProcesses(size_t taskCount, int workerCount,
                               const std::function<TaskReport(size_t task)>& runTask);

}  // namespace korumba

#endif  // KORUMBA_PROCESSES_WORKER_PROCESSES_H_
