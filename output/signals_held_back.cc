#include "output/signals_held_back.h"

namespace korumba {

sigset_t HeldBackSignals() {
  // Every signal whose default action ends the process, but SIGKILL and SIGSTOP, which cannot be
  // held, and SIGXFSZ, which is ignored instead. A fault's own SIGSEGV or SIGFPE still ends the
  // process at once: the kernel does not let a blocked one wait.
  static constexpr int ending[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,   SIGABRT,
                                   SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2,   SIGPIPE,
                                   SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF,
                                   SIGIO,   SIGPWR,  SIGSYS};
  sigset_t held;
  sigemptyset(&held);
  for (int signalNumber : ending) sigaddset(&held, signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    sigaddset(&held, signalNumber);
  }
  return held;
}

SignalsHeldBack::SignalsHeldBack() {
  const sigset_t held = HeldBackSignals();
  pthread_sigmask(SIG_BLOCK, &held, &savedMask_);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &savedFileSizeAction_);
}

SignalsHeldBack::~SignalsHeldBack() {
  sigaction(SIGXFSZ, &savedFileSizeAction_, nullptr);
  pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

int PendingHeldBackSignal() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return 0;
  const sigset_t held = HeldBackSignals();
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (sigismember(&held, signalNumber) == 1 && sigismember(&pending, signalNumber) == 1) {
      return signalNumber;
    }
  }
  return 0;
}

}  // namespace korumba
