/*
 * Runs tasks in real forked workers and checks what comes back when they succeed, fail, die or
 * meet a signal. What a task changes in memory stays in its worker, so tasks leave their traces as
 * files, which the test reads back by name after the run. Each test holds the signals back before
 * the run, because the workers inherit that, and a test that sends a signal takes it with sigwait
 * before the hold ends.
 */
#include "processes/worker_processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "output/signals_held_back.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// Each task leaves a file named after it and the process that ran it, so that the test sees which
// tasks ran, how often, and where.
class WorkerProcessesTest : public ::testing::Test {
 protected:
  TaskReport Mark(size_t task) const {
    folder.Write(std::to_string(task) + "-" + std::to_string(getpid()), "");
    return std::nullopt;
  }

  // The tasks that ran, each as often as it ran.
  std::multiset<size_t> TasksRun() const {
    std::multiset<size_t> tasks;
    // stoul stops at the dash, so "12-3456" counts as task 12; a task run by two processes leaves
    // two names and counts twice.
    for (const std::string& name : folder.Names()) tasks.insert(std::stoul(name));
    return tasks;
  }

  std::set<std::string> Processes() const {
    std::set<std::string> processes;
    for (const std::string& name : folder.Names())
      processes.insert(name.substr(name.find('-') + 1));
    return processes;
  }

  TemporaryFolder folder;
};

TEST_F(WorkerProcessesTest, EveryTaskRunsOnceInAWorkerAndNoneHere) {
  const SignalsHeldBack heldBack;
  const WorkerRun run = RunInWorkerProcesses(200, 4, [&](size_t task) { return Mark(task); });
  EXPECT_FALSE(run.firstReport);
  EXPECT_FALSE(run.lostTask);
  std::multiset<size_t> all;
  for (size_t task = 0; task < 200; ++task) all.insert(task);
  EXPECT_EQ(TasksRun(), all);
  // Fewer than four is allowed: a quick worker can take the last task before another gets one.
  EXPECT_LE(Processes().size(), 4u);
  // This process's id would show up if the run had fallen back to running the tasks here.
  EXPECT_FALSE(Processes().contains(std::to_string(getpid())));
}

TEST_F(WorkerProcessesTest, AFailureIsReportedAndNoFurtherTaskBegins) {
  const SignalsHeldBack heldBack;
  const WorkerRun run = RunInWorkerProcesses(1000, 2, [&](size_t task) -> TaskReport {
    Mark(task);
    if (task != 10) return std::nullopt;
    std::string report = "falló la 10";
    // Longer than maxReportSize, so the worker cuts it to 2048 bytes before writing it to the
    // pipe.
    report.resize(5000, '.');
    return report;
  });
  ASSERT_TRUE(run.firstReport);
  EXPECT_EQ(run.reportedTask, 10u);
  std::string cut = "falló la 10";
  cut.resize(maxReportSize, '.');
  EXPECT_EQ(*run.firstReport, cut);
  // The other worker finishes the task it has under way, and begins no other.
  EXPECT_LT(TasksRun().size(), 100u);
  EXPECT_FALSE(run.lostTask);
}

TEST_F(WorkerProcessesTest, AWorkerThatDiesIsLostInItsTaskAndStopsTheRun) {
  const SignalsHeldBack heldBack;
  // A signal is reported by its own number, an exit as 128 plus its status: _exit(3) gives 131,
  // and an exception, which the worker turns into status 70, gives 198.
  for (const auto& [end, lostBy] :
       {std::pair<void (*)(), int>{[] { std::abort(); }, SIGABRT},
        std::pair<void (*)(), int>{[] { _exit(3); }, 128 + 3},
        std::pair<void (*)(), int>{[] { throw std::runtime_error("no"); }, 128 + 70}}) {
    const WorkerRun run = RunInWorkerProcesses(1000, 3, [&](size_t task) -> TaskReport {
      if (task == 7) end();
      return std::nullopt;
    });
    EXPECT_FALSE(run.firstReport);
    ASSERT_TRUE(run.lostTask);
    EXPECT_EQ(*run.lostTask, 7u);
    EXPECT_EQ(run.lostBy, lostBy);
  }
}

TEST_F(WorkerProcessesTest, ASignalToOneWorkerStopsTheRunAndWaitsHereToo) {
  const SignalsHeldBack heldBack;
  const WorkerRun run = RunInWorkerProcesses(1000, 3, [&](size_t task) {
    // The signal is blocked, so it only waits in the worker: the task still finishes, and the
    // worker looks for it afterwards.
    if (task == 5) raise(SIGUSR2);
    return Mark(task);
  });
  EXPECT_FALSE(run.firstReport);
  EXPECT_FALSE(run.lostTask);
  EXPECT_LT(TasksRun().size(), 1000u);
  EXPECT_EQ(PendingHeldBackSignal(), SIGUSR2);
  // Taken here, so that it does not end the test when the signals are let go.
  sigset_t usr2;
  sigemptyset(&usr2);
  sigaddset(&usr2, SIGUSR2);
  int taken = 0;
  sigwait(&usr2, &taken);
  EXPECT_EQ(taken, SIGUSR2);
}

TEST_F(WorkerProcessesTest, ASignalHereStopsTheRunAndStaysWaiting) {
  const SignalsHeldBack heldBack;
  // Taken before the fork, since getpid() within a task would give the worker's id.
  const pid_t here = getpid();
  const WorkerRun run = RunInWorkerProcesses(100000, 2, [&](size_t task) {
    if (task == 20) kill(here, SIGTERM);
    return TaskReport();
  });
  EXPECT_FALSE(run.firstReport);
  // The watch only polls its signalfd and never reads it, so the signal is still pending.
  EXPECT_EQ(PendingHeldBackSignal(), SIGTERM);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  int taken = 0;
  sigwait(&term, &taken);
}

}  // namespace
}  // namespace korumba
