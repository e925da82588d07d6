// The real terminal: standard input and output of a POSIX terminal, driven with termios and
// escape sequences. It owns the terminal for its lifetime and gives it back as it found it.
#ifndef KORUMBA_TERMINAL_POSIX_TERMINAL_H_
#define KORUMBA_TERMINAL_POSIX_TERMINAL_H_

#include <termios.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"
#include "display/terminal.h"
#include "terminal/frame.h"
#include "terminal/graphics_method.h"
#include "terminal/key_decoder.h"

namespace korumba {

// Whether the dialogue can run on standard input and output. Fails with one Spanish phrase when
// they are not both terminals, or TERM says that the terminal cannot place the cursor (unset,
// empty or "dumb": an editor's shell buffer, a bare serial line), so that the alternate screen,
// the graphics queries, the frames and their colours would reach the user as garbage.
Status CheckDialogueTerminal();

// Makes the screen print of shown and returns the line that tells the user where it went or why
// it could not be made. Does not throw.
using ScreenPrintAction = std::function<std::string(const Display& shown)>;

// Raw mode, the alternate screen and the hidden cursor from construction to EndProgram (or
// destruction). Frames are built with BuildFrame and written whole. While the window is smaller
// than 80x24 it shows a message instead, and no key is delivered until the window is large
// enough again; a resize redraws the last display shown.
//
// The graphics screen is shown with the method chosen at construction (see graphics_method.h),
// fitted to the window's size in pixels as TIOCGWINSZ reports it, else as the terminal answered
// CSI 14 t, else with cells of 8x16 pixels.
//
// Ctrl-P is the screen print, as PrintScreen was on the PC: it hands the screen shown to the
// ScreenPrintAction given at construction and is never delivered as a key. What the action
// returns (where the print went, or why it could not be made) stands on the window's last row,
// over whatever is there, for a few seconds or until the program shows its next screen; then
// the screen is drawn again as it was, and the wait for a key goes on.
//
// Input is read as it comes, all that is waiting at once: a flood of it is applied whole and
// shown in one frame, and a Ctrl-C anywhere in it ends the program before the keys in front of
// it. Bracketed paste is on, so that what is pasted comes as text only (see KeyDecoder), and
// the Ctrl-P of one batch of input are one print.
//
// Ctrl-Z and SIGTSTP suspend the program as any full-screen program: the terminal is given back
// as it was, the process stops, and once continued it takes the terminal again and redraws the
// screen, the wait going on.
//
// It takes over every signal whose default ends the process, SIGWINCH, SIGCONT and SIGTSTP, and
// ignores SIGPIPE until EndProgram, so only one may exist at a time. A termination signal from
// outside, Ctrl-C, or a terminal that went away (end of input, a read or write error, a hang-up)
// comes out of the next Show or ReadKey as Interruption. A fault (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) gives the terminal back from its handler and then ends the
// process by the same signal.
class PosixTerminal : public Terminal {
 public:
  // Takes over the terminal of standard input and output and chooses the graphics method,
  // asking the terminal unless preference has settled it: that takes until the terminal has
  // answered, graphicsQueryTimeout at most, and keys typed meanwhile are kept. Ctrl-P calls
  // printScreen. Fails with the Spanish message of SystemErrorMessage when the terminal's modes
  // cannot be read or set, and throws Interruption as ReadKey; the terminal is then left as it
  // was.
  static Result<std::unique_ptr<PosixTerminal>> Open(const GraphicsPreference& preference,
                                                     ScreenPrintAction printScreen);
  // Gives the terminal back, as EndProgram with no last line, unless that was done already.
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  // Writes the frame of display for the window's present size; while keys read already are
  // waiting to be taken, the frame is put off until ReadKey has none left to give. Throws
  // Interruption for a pending termination signal, and Interruption{SIGHUP} when the terminal
  // cannot be written to any more.
  void Show(const Display& display) override;

  // Blocks in poll() until a key comes, redrawing on resize. Throws Interruption.
  std::string ReadKey() override;

  // Restores the terminal modes, colours, cursor and main screen exactly once, then writes
  // lastLine and a new line to standard output unless lastLine is empty. Never fails: errors of
  // a terminal that is gone are ignored.
  void EndProgram(std::string_view lastLine) override;

 private:
  // Open's work. Throws SystemError.
  PosixTerminal(const GraphicsPreference& preference, ScreenPrintAction printScreen);
  using Clock = std::chrono::steady_clock;

  void Start(const GraphicsPreference& preference);
  // Asks the terminal which graphics it draws, unless preference has settled it.
  void ChooseGraphics(const GraphicsPreference& preference);
  // Takes the window's size in cells and, where the terminal tells it, in pixels.
  void UpdateWindowSize();
  FrameOptions Options() const;
  // Ctrl-P: hands the screen shown to printScreen_ and tells what it said.
  void PrintScreen();
  // Takes the notice away once its time is up.
  void EndNoticeWhenDue();
  bool EnterRawMode();
  // The bytes that give the screen back: the picture, the colours, the cursor and the main
  // screen.
  std::string LeaveSequence() const;
  // Keeps LeaveSequence where a fault's handler can write it; called whenever it changes.
  void PrepareFaultRestore();
  void Restore();
  // Ctrl-Z or SIGTSTP: gives the terminal back, stops, and takes it again once continued. The
  // caller redraws.
  void Suspend();
  // Raw mode and the alternate screen again, after a stop.
  void RetakeTerminal();
  // Writes the frame of the last display shown, for the window's size now.
  void Redraw();
  // Once, the first time the program waits for a key: makes a chart's picture for the window
  // and throws it away, so that the picture's memory is faulted in and its encoder paged in
  // while the user types, not after the Enter that asks for the first chart.
  void PreparePicture();
  // Acts on the signals recorded since the last call: throws Interruption for a termination
  // signal; returns whether a resize or a continue after a stop calls for a redraw.
  bool HandleSignals();
  // One poll() of the terminal and the signal pipe, reading the input there if any.
  void WaitForInput(int timeoutMilliseconds);
  // Reads all the input that is waiting, up to a bound, and decodes what DecodeUnread will.
  // Throws Interruption{SIGINT} for a Ctrl-C anywhere in it.
  void ReadInput();
  // Decodes the bytes read, in pieces, until they are all decoded or enough keys are kept.
  void DecodeUnread();
  // Whether the bytes read and not decoded yet leave room to read more.
  bool HasRoomToRead() const;
  // Turns a pending Esc into a key once its timeout has passed, and gives up on the rest of a
  // reply once its own has.
  void SettleEscape();
  // Starts the time the rest of a reply may take, when the decoder begins to wait for it.
  void SetReplyDeadline();
  void Dispatch(const std::vector<InputEvent>& events);
  // Until the pending Esc counts, the rest of a reply is given up or the notice goes, whichever
  // comes first; -1 for none.
  int MillisecondsToNextDeadline() const;
  std::optional<std::string> NextKey();

  termios savedModes_{};
  bool active_ = false;
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  // A frame was put off while keys were waiting: it is drawn before the next wait.
  bool drawPending_ = false;
  // The bytes read and not decoded yet, from unreadFrom_ on.
  std::string unread_;
  size_t unreadFrom_ = 0;
  int keysSinceRead_ = 0;
  std::optional<Clock::time_point> escapeDeadline_;
  // When the decoder stops waiting for the rest of a reply.
  std::optional<Clock::time_point> replyDeadline_;
  // Listens to the replies while the graphics method is being chosen.
  std::optional<GraphicsProbe> probe_;
  const Display* shown_ = nullptr;
  CellSize window_{};
  GraphicsMethod graphics_ = GraphicsMethod::braille;
  PixelSize cellPixels_ = assumedCellPixels;
  ScreenPrintAction printScreen_;
  // What the last screen print told, and until when it is shown.
  struct Notice {
    std::string text;
    Clock::time_point end;
  };
  std::optional<Notice> notice_;
  // The pixels of the last sixel or kitty picture, kept so that the next frame reuses the memory
  // instead of allocating and faulting in a picture's worth anew; only a frame being built uses
  // them.
  mutable OneBitImage picture_;
  bool picturePrepared_ = false;
};

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_POSIX_TERMINAL_H_
