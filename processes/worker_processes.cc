#include "processes/worker_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "output/descriptor_io.h"
#include "output/signals_held_back.h"

namespace korumba {
namespace {

// What the workers and this process share, in memory mapped into all of them.
struct SharedState {
  std::atomic<size_t> next;       // the next task to take
  std::atomic<bool> stopped;      // no further task is to begin
  std::atomic<int> workerSignal;  // a held-back signal that a worker found waiting
};
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "the atomics must work across processes");

// A report as it goes through the pipe, in one write so that reports never mix.
struct ReportHeader {
  size_t task;
  size_t size;
};

static_assert(sizeof(ReportHeader) + maxReportSize <= PIPE_BUF, "a report goes in one write");

// No task of this worker is under way.
constexpr size_t noTask = static_cast<size_t>(-1);

// The loop of one worker: tasks until none is left or the run is stopped. Its task under way is
// in *current, for this process to name when the worker is lost.
void Work(SharedState& shared, std::atomic<size_t>& current, size_t taskCount, int reportFd,
          const std::function<TaskReport(size_t)>& runTask) {
  while (!shared.stopped) {
    const size_t task = shared.next++;
    if (task >= taskCount) break;
    current = task;
    const TaskReport report = runTask(task);
    current = noTask;
    if (report) {
      shared.stopped = true;
      const ReportHeader header{task, std::min(report->size(), maxReportSize)};
      std::string message(reinterpret_cast<const char*>(&header), sizeof header);
      message.append(*report, 0, header.size);
      // One write of at most PIPE_BUF bytes, which the pipe takes whole.
      WriteAll(reportFd, message);
    }
    if (const int signalNumber = PendingHeldBackSignal(); signalNumber != 0) {
      shared.workerSignal = signalNumber;
      shared.stopped = true;
    }
  }
}

// A worker process, and its pidfd, which poll shows readable once it has ended (-1 when the kernel
// gives none).
struct Worker {
  pid_t pid;
  int pidFd;
  bool reaped = false;
};

// Waits for worker, which has ended or is about to, and notes whether it was lost in a task: then
// the run stops.
void Reap(Worker& worker, size_t currentTask, SharedState& shared, WorkerRun& run) {
  int status = 0;
  while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  worker.reaped = true;
  if (worker.pidFd >= 0) close(worker.pidFd);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  shared.stopped = true;
  if (!run.lostTask && currentTask != noTask) {
    run.lostTask = currentTask;
    run.lostBy = WIFSIGNALED(status) ? WTERMSIG(status) : 128 + WEXITSTATUS(status);
  }
}

// Takes the reports and reaps the workers as they end, until all have; stops the run when a
// held-back signal comes to this process, and leaves the signal waiting.
void WatchWorkers(std::vector<Worker>& workers, const std::atomic<size_t>* current, int reportFd,
                  SharedState& shared, WorkerRun& run) {
  const sigset_t held = HeldBackSignals();
  const int signalFd = signalfd(-1, &held, SFD_CLOEXEC);
  std::string received;
  bool reportsOpen = true;
  for (;;) {
    std::vector<pollfd> watched = {{reportFd, static_cast<short>(reportsOpen ? POLLIN : 0), 0},
                                   {shared.stopped ? -1 : signalFd, POLLIN, 0}};
    std::vector<size_t> watchedWorkers;
    for (size_t i = 0; i < workers.size(); ++i) {
      if (workers[i].reaped || workers[i].pidFd < 0) continue;
      watched.push_back({workers[i].pidFd, POLLIN, 0});
      watchedWorkers.push_back(i);
    }
    if (!reportsOpen && watchedWorkers.empty()) break;
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[1].revents & POLLIN) shared.stopped = true;
    for (size_t w = 0; w < watchedWorkers.size(); ++w) {
      const size_t i = watchedWorkers[w];
      if (watched[w + 2].revents & POLLIN) Reap(workers[i], current[i], shared, run);
    }
    if (reportsOpen && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      const ssize_t got = read(reportFd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // The end of the pipe: every worker has ended.
      if (got <= 0) reportsOpen = false;
      if (got > 0) received.append(buffer, static_cast<size_t>(got));
    }
  }
  if (signalFd >= 0) close(signalFd);
  for (size_t i = 0; i < workers.size(); ++i) {
    if (!workers[i].reaped) Reap(workers[i], current[i], shared, run);
  }
  if (received.size() < sizeof(ReportHeader)) return;
  ReportHeader header;
  std::memcpy(&header, received.data(), sizeof header);
  run.reportedTask = header.task;
  run.firstReport = received.substr(sizeof header, header.size);
}

// The tasks one after another in this process, for when no worker can be had.
void RunHere(size_t taskCount, const std::function<TaskReport(size_t)>& runTask, WorkerRun& run) {
  for (size_t task = 0; task < taskCount && PendingHeldBackSignal() == 0; ++task) {
    if (TaskReport report = runTask(task)) {
      run.firstReport = std::move(report);
      run.reportedTask = task;
      return;
    }
  }
}

}  // namespace

WorkerRun RunInWorkerProcesses(size_t taskCount, int workerCount,
                               const std::function<TaskReport(size_t task)>& runTask) {
  WorkerRun run;
  const size_t sharedSize =
      sizeof(SharedState) + sizeof(std::atomic<size_t>) * static_cast<size_t>(workerCount);
  void* mapped =
      mmap(nullptr, sharedSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    RunHere(taskCount, runTask, run);
    return run;
  }
  SharedState& shared = *new (mapped) SharedState{};
  auto* current = new (static_cast<char*>(mapped) + sizeof(SharedState))
      std::atomic<size_t>[static_cast<size_t>(workerCount)];
  int reportPipe[2] = {-1, -1};
  std::vector<Worker> workers;
  if (pipe2(reportPipe, O_CLOEXEC) == 0) {
    for (int worker = 0; worker < workerCount; ++worker) {
      current[worker] = noTask;
      const pid_t pid = fork();
      if (pid < 0) break;
      if (pid == 0) {
        close(reportPipe[0]);
        int status = 0;
        try {
          Work(shared, current[worker], taskCount, reportPipe[1], runTask);
        } catch (...) {
          status = 70;
        }
        _exit(status);
      }
      workers.push_back({pid, static_cast<int>(syscall(SYS_pidfd_open, pid, 0))});
    }
    close(reportPipe[1]);
  }
  if (workers.empty()) {
    RunHere(taskCount, runTask, run);
  } else {
    WatchWorkers(workers, current, reportPipe[0], shared, run);
  }
  if (reportPipe[0] >= 0) close(reportPipe[0]);
  if (const int signalNumber = shared.workerSignal; signalNumber != 0 && !PendingHeldBackSignal()) {
    raise(signalNumber);
  }
  munmap(mapped, sharedSize);
  return run;
}

}  // namespace korumba
