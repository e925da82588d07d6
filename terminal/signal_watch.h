// The signals the program takes over while it holds the terminal, and what their handlers may do:
// record a signal and wake the loop through a pipe, or, for a fault of the program itself, give
// the terminal back with async-signal-safe calls and end the process by the same signal.
#ifndef KORUMBA_TERMINAL_SIGNAL_WATCH_H_
#define KORUMBA_TERMINAL_SIGNAL_WATCH_H_

#include <termios.h>

#include <string_view>

namespace korumba {

// The handlers' state is the process's own, so only one SignalWatch may exist at a time.
class SignalWatch {
 public:
  // Makes the pipe through which the handlers wake the loop; restoreModes are the terminal modes
  // that a fault's handler sets. Takes no signal yet. Throws SystemError when the pipe cannot be
  // made.
  explicit SignalWatch(const termios& restoreModes);
  // Closes the pipe. The caller has given the signals back.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Forgets the signals recorded before and takes over every signal whose default ends the
  // process (faults included), SIGWINCH, SIGCONT and SIGTSTP, and ignores SIGPIPE, so that a
  // write to a terminal that is gone fails instead.
  void Take();
  // Gives every signal taken its earlier action back and drops the fault restore.
  void GiveBack();

  // The end of the pipe to poll: readable once a signal has been recorded.
  int wakeDescriptor() const;
  // Empties the pipe of its wake-ups; the recorded signals stay.
  void DrainWakeUps() const;

  // The last termination signal recorded (one from outside that ends the process), 0 for none.
  // It stays recorded.
  int terminationSignal() const;
  // Each returns whether its signal was recorded since the last call, and forgets it.
  bool TakeResize();
  bool TakeContinue();
  bool TakeSuspend();

  // Keeps bytes (up to 256, the rest cut) for a fault's handler to write to standard output
  // before it sets restoreModes. Empty bytes, or DropFaultRestore, leave the terminal alone.
  void KeepFaultRestore(std::string_view bytes);
  void DropFaultRestore();
};

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_SIGNAL_WATCH_H_
