// The real terminal: standard input and output of a POSIX terminal, driven with termios and
// escape sequences. It owns the terminal for its lifetime and gives it back as it found it.
#ifndef KORUMBA_DISPLAY_POSIX_TERMINAL_H_
#define KORUMBA_DISPLAY_POSIX_TERMINAL_H_

#include <termios.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/braille.h"
#include "display/key_decoder.h"
#include "display/terminal.h"

namespace korumba {

// Whether standard input and standard output are both terminals, as PosixTerminal needs.
bool StandardStreamsAreTerminals();

// Raw mode, the alternate screen and the hidden cursor from construction to EndProgram (or
// destruction). Frames are built with BuildFrame and written whole. While the window is smaller
// than 80x24 it shows a message instead, and no key is delivered until the window is large
// enough again; a resize redraws the last display shown.
//
// It takes over SIGINT, SIGTERM, SIGHUP, SIGWINCH and SIGCONT and ignores SIGPIPE until
// EndProgram, so only one may exist at a time. A termination signal, Ctrl-C, or a terminal that
// went away (end of input, a read or write error, a hang-up) comes out of the next Show,
// PollKey or ReadKey as Interruption.
class PosixTerminal : public Terminal {
 public:
  // Takes over the terminal of standard input and output. Throws std::system_error with a
  // Spanish message when its modes cannot be read or set; the terminal is then left as it was.
  PosixTerminal();
  // Gives the terminal back, as EndProgram with no last line, unless that was done already.
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  // Writes the frame of display for the window's present size. Throws Interruption for a
  // pending termination signal, and Interruption{SIGHUP} when the terminal cannot be written to
  // any more.
  void Show(const Display& display) override;

  // A decoded key already waiting, after reading whatever input is there without waiting; "" if
  // none. A lone Esc counts once no byte has followed it for a short while. Throws Interruption.
  std::string PollKey() override;

  // Blocks in poll() until a key comes, redrawing on resize. Throws Interruption.
  std::string ReadKey() override;

  // Restores the terminal modes, colours, cursor and main screen exactly once, then writes
  // lastLine and a new line to standard output unless lastLine is empty. Never fails: errors of
  // a terminal that is gone are ignored.
  void EndProgram(std::string_view lastLine) override;

 private:
  using Clock = std::chrono::steady_clock;

  void Start();
  bool EnterRawMode();
  void Restore();
  // Writes the frame of the last display shown, for the window's size now.
  void Redraw();
  // Acts on the signals recorded since the last call: throws Interruption for a termination
  // signal; returns whether a resize or a continue after a stop calls for a redraw.
  bool HandleSignals();
  // One poll() of the terminal and the signal pipe, reading the input there if any.
  void WaitForInput(int timeoutMilliseconds);
  void ReadInput();
  // Turns a pending Esc into a key once its timeout has passed.
  void SettleEscape();
  void Take(const std::vector<InputEvent>& events);
  int MillisecondsToEscapeTimeout() const;
  std::optional<std::string> TakeKey();

  termios savedModes_{};
  bool active_ = false;
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  std::optional<Clock::time_point> escapeDeadline_;
  const Display* shown_ = nullptr;
  CellSize window_{};
};

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_POSIX_TERMINAL_H_
