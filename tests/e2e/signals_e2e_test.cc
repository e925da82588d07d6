// Every way out of the program, in a real terminal: it ends within a second, spins no core
// while it waits, and leaves the terminal settings as it found them.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program_fixture.h"

namespace korumba {
namespace {

// The process id of the one child of the pane's shell: the program.
int ProgramPid(const TmuxSession& session) {
  const int shell = session.PanePid();
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// /proc/PID/stat of a process; "" once it is gone, even while it is being read.
std::string ProcessStat(int pid) {
  std::string text;
  if (FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
    char buffer[1024];
    text.assign(buffer, std::fread(buffer, 1, sizeof buffer, stat));
    std::fclose(stat);
  }
  return text;
}

// User and system time of a process so far, in clock ticks.
long CpuTicks(int pid) {
  const std::string text = ProcessStat(pid);
  // The fields after the command name, which stands in parentheses and may hold blanks.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// The state letter of a process: R, S, Z, ...; '?' when it is gone.
char ProcessState(int pid) {
  const std::string text = ProcessStat(pid);
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

bool ProcessEnds(int pid, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    // An ended process whose parent has gone too may stay a zombie until it is reaped.
    if (kill(pid, 0) != 0 || ProcessState(pid) == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

enum class Phase { title, chart, question };

class SignalsE2eTest : public ProgramTest {
 protected:
  // Starts the program and brings it to phase; returns its process id.
  int StartIn(Phase phase) {
    Start(80, 25);
    if (phase != Phase::title) {
      Answer("34.5");
      EXPECT_TRUE(session().WaitForBraille()) << Dump();
    }
    if (phase == Phase::question) {
      session().Type("x");
      session().Type("y");
      EXPECT_TRUE(session().WaitForText("Desea realizar")) << Dump();
    }
    return ProgramPid(session());
  }
};

TEST_F(SignalsE2eTest, EachSignalInEachPhaseEndsWithinASecondAndRestoresTheTerminal) {
  struct Case {
    int signalNumber;
    const char* status;
  };
  const Case cases[] = {{SIGINT, "130"}, {SIGTERM, "143"}, {SIGHUP, "129"}};
  for (Phase phase : {Phase::title, Phase::chart, Phase::question}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("phase " + std::to_string(static_cast<int>(phase)) + ", signal " +
                   std::to_string(c.signalNumber));
      const int pid = StartIn(phase);
      ASSERT_GT(pid, 0);
      ASSERT_EQ(kill(pid, c.signalNumber), 0);
      EXPECT_TRUE(ProcessEnds(pid, std::chrono::milliseconds(1000)));
      ExpectEndedWith(c.status);
    }
  }
}

// Every signal whose default ends a process and that a process can catch, but SIGPIPE, which
// only a write to a terminal that is gone raises; each from outside while a chart waits for a
// key. The faults among them are caught by a handler of their own.
class EndingSignalE2eTest : public SignalsE2eTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalE2eTest, EndsByTheSignalAndGivesTheTerminalBack) {
  const int signalNumber = GetParam();
  // No core file: those signals that dump one would take longer.
  Start(80, 25, "ulimit -c 0;");
  Answer("34.5");
  ASSERT_TRUE(session().WaitForBraille()) << Dump();
  const int pid = ProgramPid(session());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, signalNumber), 0);
  EXPECT_TRUE(ProcessEnds(pid, std::chrono::milliseconds(1000)));
  ExpectEndedWith(std::to_string(128 + signalNumber));
  EXPECT_FALSE(session().AlternateScreen());
}

std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    signals.push_back(signalNumber);
  }
  return signals;
}

INSTANTIATE_TEST_SUITE_P(Every, EndingSignalE2eTest, ::testing::ValuesIn(EndingSignals()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Signal" + std::to_string(info.param);
                         });

// The program started from an interactive shell with job control, as a user starts it: a stop
// that no shell could continue would not stop it.
class SuspendE2eTest : public ::testing::Test {
 protected:
  void Launch() {
    session_ = std::make_unique<TmuxSession>(80, 25, "PS1='$ ' exec bash --norc --noprofile -i");
    RunInShell("stty -a > before", "before");
    session_->Type(KorumbaCommand());
    session_->Press("Enter");
    ASSERT_TRUE(session_->WaitForText(latitudePromptRow)) << Dump();
  }

  // Types command into the shell and waits for the file it writes.
  void RunInShell(const std::string& command, const std::string& file) {
    session_->Type(command);
    session_->Press("Enter");
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileText(Path(file)).empty(); })) << Dump();
  }

  std::string Path(const std::string& file) const { return session_->folder() + "/" + file; }

  std::string Dump() const {
    std::string dump = "screen:\n";
    for (const std::string& row : session_->Rows()) dump += row + "\n";
    return dump;
  }

  std::unique_ptr<TmuxSession> session_;
};

TEST_F(SuspendE2eTest, SuspendGivesTheTerminalBackAndContinuingShowsTheSameScreenStillWaiting) {
  struct Case {
    Phase phase;
    bool typed;  // Ctrl-Z typed, else SIGTSTP from outside
  };
  for (const Case c : {Case{Phase::title, true}, Case{Phase::title, false},
                       Case{Phase::chart, true}, Case{Phase::chart, false}}) {
    SCOPED_TRACE(std::string(c.phase == Phase::title ? "title" : "chart") +
                 (c.typed ? ", Ctrl-Z" : ", SIGTSTP"));
    Launch();
    if (c.phase == Phase::chart) {
      session_->Type("34.5");
      session_->Press("Enter");
      ASSERT_TRUE(session_->WaitForBraille()) << Dump();
    } else {
      session_->Type("34");
      ASSERT_TRUE(session_->WaitForText(latitudePromptRow + " 34")) << Dump();
    }
    const std::string screen = session_->SettledScreenWithEscapes();
    const int pid = ProgramPid(*session_);
    ASSERT_GT(pid, 0);
    if (c.typed) {
      session_->Press("C-z");
    } else {
      ASSERT_EQ(kill(pid, SIGTSTP), 0);
    }
    ASSERT_TRUE(WaitUntil([&] { return ProcessState(pid) == 'T'; })) << Dump();
    ASSERT_TRUE(session_->WaitForText("Stopped")) << Dump();
    EXPECT_FALSE(session_->AlternateScreen());
    RunInShell("stty -a > during", "during");
    EXPECT_EQ(ReadFileText(Path("during")), ReadFileText(Path("before")));

    session_->Type("fg");
    session_->Press("Enter");
    EXPECT_TRUE(WaitUntil([&] {
      return session_->AlternateScreen() && session_->ScreenWithEscapes() == screen;
    })) << Dump();
    // The wait goes on: the line keeps what was typed, the chart waits for its key.
    if (c.phase == Phase::chart) {
      session_->Type("x");
      EXPECT_TRUE(WaitUntil([&] { return session_->ScreenWithEscapes() != screen; })) << Dump();
      session_->Type("y");
    } else {
      session_->Type(".5");
      session_->Press("Enter");
      ASSERT_TRUE(session_->WaitForBraille()) << Dump();
      session_->Type("x");
      session_->Type("y");
    }
    ASSERT_TRUE(session_->WaitForText("Desea realizar")) << Dump();
    session_->Type("n");
    session_->Press("Enter");
    // Typed before the program has given the terminal back, the shell's command would be read,
    // or flushed, by the program: on a busy machine that takes a while.
    ASSERT_TRUE(ProcessEnds(pid, std::chrono::milliseconds(patienceMs))) << Dump();
    RunInShell("stty -a > after", "after");
    EXPECT_EQ(ReadFileText(Path("after")), ReadFileText(Path("before")));
  }
}

TEST_F(SignalsE2eTest, WaitingForAKeySpinsNoCore) {
  const int pid = StartIn(Phase::chart);
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LE(CpuTicks(pid) - before, 5) << "clock ticks used in half a second of waiting";
}

TEST_F(SignalsE2eTest, TerminalThatClosesEndsTheProgram) {
  for (Phase phase : {Phase::title, Phase::chart}) {
    const int pid = StartIn(phase);
    ASSERT_GT(pid, 0);
    session().KillPane();
    EXPECT_TRUE(ProcessEnds(pid, std::chrono::milliseconds(1000)));
  }
}

}  // namespace
}  // namespace korumba
