// The terminal of standard input and output as the dialogue uses it: whether it can, its modes
// (saved, raw, restored), its size, and the reads and writes of its bytes.
#ifndef KORUMBA_TERMINAL_TTY_H_
#define KORUMBA_TERMINAL_TTY_H_

#include <termios.h>

#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "base/result.h"
#include "base/system_error.h"

namespace korumba {

// Checks whether the dialogue can run on standard input and output. Fails with one Spanish
// phrase when they are not both terminals, or when TERM says that the terminal cannot place the
// cursor (unset, empty or "dumb": an editor's shell buffer, a bare serial line), so that the
// alternate screen, the graphics queries, the frames and their colours would reach the user as
// garbage.
Status CheckDialogueTerminal();

// Makes the error of a terminal that cannot be set up: action is what the program was doing,
// errno says why.
SystemError TerminalError(std::string_view action);

// The modes of the terminal of standard input as they were at construction.
class TtyModes {
 public:
  // Reads the modes. Throws SystemError when the terminal's modes cannot be read.
  TtyModes();

  const termios& saved() const { return saved_; }
  // Sets raw mode: no line editing, echo, signals from keys, flow control or translation, and
  // reads that return once a byte is there. Returns false when the terminal refuses.
  bool EnterRawMode() const;
  // Sets the saved modes again, once the output written has drained; errors are ignored.
  void Restore() const;

 private:
  termios saved_{};
};

// The window's size in cells and, where the terminal tells it, in pixels.
struct WindowSize {
  CellSize cells;
  PixelSize pixels;  // {0, 0} where the terminal does not tell
};

// Asks standard output, then standard input, for the window's size (TIOCGWINSZ). Returns the
// console's size, 80x25, when neither tells.
WindowSize QueryWindowSize();

// Writes all of data to standard output, through interruptions and partial writes. Returns
// false when the terminal cannot take it any more.
bool WriteAll(std::string_view data);

// Returns whether standard input has bytes waiting, without waiting for them.
bool InputWaiting();

// Reads what standard input holds, up to 64 KiB, into a buffer of its own that stays valid
// until the next call. Returns the bytes, none when the read was interrupted or found nothing,
// or nullopt when the terminal has gone (end of input or an error).
std::optional<std::string_view> ReadWaitingInput();

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_TTY_H_
