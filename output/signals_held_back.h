// Holding back the signals that end a process while files are written, so that they are not cut
// off halfway.
#ifndef KORUMBA_OUTPUT_SIGNALS_HELD_BACK_H_
#define KORUMBA_OUTPUT_SIGNALS_HELD_BACK_H_

#include <signal.h>

namespace korumba {

// Holds back Ctrl-C, SIGTERM and SIGHUP in the calling thread while it lives (threads started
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

// Whether one of the signals that SignalsHeldBack holds back is waiting for the process or for
// the calling thread.
bool HeldBackSignalIsPending();

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_SIGNALS_HELD_BACK_H_
