// The small interface through which the display is shown and keys are read. The real one talks
// to a POSIX terminal; tests use a scripted fake.
#ifndef KORUMBA_DISPLAY_TERMINAL_H_
#define KORUMBA_DISPLAY_TERMINAL_H_

#include <string>
#include <string_view>

namespace korumba {

class Display;

// Keys as the PC's keyboard gives them: one character, or a zero byte followed by the scan code
// of an extended key. A character beyond ASCII arrives as its UTF-8 bytes.
constexpr std::string_view enterKey = "\r";
constexpr std::string_view backspaceKey = "\b";
constexpr std::string_view escapeKey = "\x1b";
constexpr std::string_view leftArrowKey{"\0K", 2};

// Thrown out of a key read when the program must end at once: an interrupt (Ctrl-C), a signal,
// or a terminal that went away. signalNumber is the signal that ended it (SIGHUP for a lost
// terminal).
struct Interruption {
  int signalNumber;
};

// Thrown out of Show, or out of a key read that redraws, when the terminal takes no more output:
// nothing can be shown any more, so the program ends as it does for a lost terminal.
struct TerminalWriteError {};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows display as it stands now, in one write. The terminal keeps the reference to draw it
  // again after a resize, until the next call. Throws Interruption or TerminalWriteError.
  virtual void Show(const Display& display) = 0;

  // Waits for the next key without spinning. Throws Interruption, or TerminalWriteError when it
  // redraws.
  virtual std::string ReadKey() = 0;

  // Gives the terminal back as it was at start-up, then writes lastLine (unless empty) where
  // the shell will show it. Nothing is shown after this.
  virtual void EndProgram(std::string_view lastLine) = 0;
};

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_TERMINAL_H_
