#include "terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>

#include "base/system_error.h"

namespace korumba {
namespace {

// The signal handlers can reach nothing but these: they record the signal and wake the poll()
// through the pipe, or give the terminal back, all with async-signal-safe calls.
int wakeReadEnd = -1;
int wakeWriteEnd = -1;
volatile std::sig_atomic_t pendingTermination = 0;
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t continuePending = 0;
volatile std::sig_atomic_t suspendPending = 0;

// What gives the terminal back, kept ready for a fault's handler: the bytes to write (empty while
// the terminal is not taken) and the modes to set.
char restoreBytes[256];
volatile std::sig_atomic_t restoreLength = 0;
termios restoreModes{};

// The signals whose default ends the process, but for SIGPIPE (ignored: a write to a terminal
// that is gone fails instead) and SIGKILL. Those that come from outside are recorded and end
// the program from its loop, which gives the terminal back on its way out. A fault of the
// program itself cannot go back to the loop, so its handler gives the terminal back itself.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int outsideSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM, SIGTERM,
                                  SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// The signals taken, by number, and the actions they had before.
bool taken[NSIG];
struct sigaction savedActions[NSIG];

void OnSignal(int signalNumber) {
  int savedErrno = errno;
  if (signalNumber == SIGWINCH) {
    resizePending = 1;
  } else if (signalNumber == SIGCONT) {
    continuePending = 1;
  } else if (signalNumber == SIGTSTP) {
    suspendPending = 1;
  } else {
    pendingTermination = signalNumber;
  }
  char byte = 0;
  // A full pipe already holds a wake-up, so a failed write loses nothing.
  [[maybe_unused]] ssize_t written = write(wakeWriteEnd, &byte, 1);
  errno = savedErrno;
}

void GiveTerminalBackFromHandler() {
  const std::sig_atomic_t length = restoreLength;
  restoreLength = 0;
  if (length == 0) return;
  for (ssize_t done = 0; done < length;) {
    const ssize_t written = write(STDOUT_FILENO, restoreBytes + done, length - done);
    if (written > 0) {
      done += written;
    } else if (written < 0 && errno != EINTR) {
      break;
    }
  }
  // Now: a terminal that takes no output would keep a drain waiting for ever.
  tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
}

// The terminal back, then the signal again under the action it had before: the default ends the
// process by it, and a handler of its own (a sanitizer's report) still runs for a real fault. A
// signal sent from outside gets the default, so that it ends the process as it would have.
void OnFault(int signalNumber, siginfo_t* info, void*) {
  GiveTerminalBackFromHandler();
  struct sigaction action = savedActions[signalNumber];
  if (info == nullptr || info->si_code <= 0) {
    action = {};
    action.sa_handler = SIG_DFL;
  }
  sigaction(signalNumber, &action, nullptr);
  // Blocked until the handler returns; a fault then happens again under the old action anyway.
  raise(signalNumber);
}

// Every signal that the watch takes, with its handler.
template <typename Visit>
void ForEachTakenSignal(Visit visit) {
  for (int signalNumber : outsideSignals) visit(signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) visit(signalNumber);
  for (int signalNumber : {SIGWINCH, SIGCONT, SIGTSTP, SIGPIPE}) visit(signalNumber);
  for (int signalNumber : faultSignals) visit(signalNumber);
}

bool TakeFlag(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

SignalWatch::SignalWatch(const termios& modes) {
  restoreModes = modes;
  int ends[2];
  if (pipe(ends) != 0) {
    throw SystemError(SystemErrorMessage("crear la tubería de señales del terminal", "", errno));
  }
  for (int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  wakeReadEnd = ends[0];
  wakeWriteEnd = ends[1];
}

SignalWatch::~SignalWatch() {
  close(wakeReadEnd);
  close(wakeWriteEnd);
  wakeReadEnd = wakeWriteEnd = -1;
}

void SignalWatch::Take() {
  pendingTermination = 0;
  resizePending = 0;
  continuePending = 0;
  suspendPending = 0;
  struct sigaction record {};
  record.sa_handler = OnSignal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = SA_RESTART;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction fault {};
  fault.sa_sigaction = OnFault;
  sigemptyset(&fault.sa_mask);
  fault.sa_flags = SA_SIGINFO;
  ForEachTakenSignal([&](int signalNumber) {
    const bool isFault = std::find(std::begin(faultSignals), std::end(faultSignals),
                                   signalNumber) != std::end(faultSignals);
    const struct sigaction& action = signalNumber == SIGPIPE ? ignore : isFault ? fault : record;
    taken[signalNumber] = sigaction(signalNumber, &action, &savedActions[signalNumber]) == 0;
  });
}

void SignalWatch::GiveBack() {
  restoreLength = 0;
  ForEachTakenSignal([](int signalNumber) {
    if (taken[signalNumber]) sigaction(signalNumber, &savedActions[signalNumber], nullptr);
    taken[signalNumber] = false;
  });
}

int SignalWatch::wakeDescriptor() const { return wakeReadEnd; }

void SignalWatch::DrainWakeUps() const {
  char drained[64];
  while (read(wakeReadEnd, drained, sizeof drained) > 0) {
  }
}

int SignalWatch::terminationSignal() const { return pendingTermination; }

bool SignalWatch::TakeResize() { return TakeFlag(resizePending); }
bool SignalWatch::TakeContinue() { return TakeFlag(continuePending); }
bool SignalWatch::TakeSuspend() { return TakeFlag(suspendPending); }

void SignalWatch::KeepFaultRestore(std::string_view bytes) {
  restoreLength = 0;
  const size_t length = std::min(bytes.size(), sizeof restoreBytes);
  std::copy_n(bytes.begin(), length, restoreBytes);
  restoreLength = static_cast<std::sig_atomic_t>(length);
}

void SignalWatch::DropFaultRestore() { restoreLength = 0; }

}  // namespace korumba
