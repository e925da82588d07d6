#include "output/signals_held_back.h"

namespace korumba {
namespace {

constexpr int heldSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signalNumber : heldSignals) sigaddset(&held, signalNumber);
  return held;
}

}  // namespace

SignalsHeldBack::SignalsHeldBack() {
  const sigset_t held = HeldSignals();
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

bool HeldBackSignalIsPending() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  for (int signalNumber : heldSignals) {
    if (sigismember(&pending, signalNumber) == 1) return true;
  }
  return false;
}

}  // namespace korumba
