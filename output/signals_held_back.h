// Holding back the signals that end a process while files are written, so that they are not cut
// off halfway.
#ifndef KORUMBA_OUTPUT_SIGNALS_HELD_BACK_H_
#define KORUMBA_OUTPUT_SIGNALS_HELD_BACK_H_

#include <signal.h>

namespace korumba {

// The signals that SignalsHeldBack holds back: every one whose default action ends the process
// (Ctrl-C, Ctrl-\, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, SIGALRM, the real-time ones...), but SIGKILL
// and SIGSTOP, which nothing can hold, and SIGXFSZ, which it ignores.
sigset_t HeldBackSignals();

// Holds back HeldBackSignals in the calling thread while it lives (threads and processes started
// meanwhile inherit that); a signal that came meanwhile acts when it ends. It also ignores
// SIGXFSZ for the whole process, so that a file larger than the process may write (ulimit -f)
// fails with EFBIG, to be undone as after any other failure, instead of the process being
// killed. Nested, the inner one leaves both as the outer one set them.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t savedMask_;
  struct sigaction savedFileSizeAction_;
};

// The lowest of HeldBackSignals that is waiting for the process or for the calling thread, or 0
// when none is.
int PendingHeldBackSignal();

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_SIGNALS_HELD_BACK_H_
