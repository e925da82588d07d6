// The real terminal: standard input and output of a POSIX terminal, driven with termios and
// escape sequences. It owns the terminal for its lifetime and gives it back as it found it.
#ifndef KORUMBA_TERMINAL_POSIX_TERMINAL_H_
#define KORUMBA_TERMINAL_POSIX_TERMINAL_H_

#include <chrono>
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
#include "terminal/input_queue.h"
#include "terminal/signal_watch.h"
#include "terminal/tty.h"

namespace korumba {

// Makes the screen print of shown and returns the line that tells the user where it went or why
// it could not be made. Does not throw.
using ScreenPrintAction = std::function<std::string(const Display& shown)>;

// Shows displays and reads keys on the terminal of standard input and output, which it holds in
// raw mode on the alternate screen from Open to EndProgram and then gives back as it found it.
// Its loop joins the tty, the signal watch and the input queue: it redraws on a resize, shows a
// message instead of the display while the window is below 80x24, hands the screen shown to the
// ScreenPrintAction on Ctrl-P and shows the answer on the last row for a few seconds, and
// suspends on Ctrl-Z as any full-screen program does. A signal from outside, Ctrl-C or a lost
// terminal ends the next Show or ReadKey with Interruption; a fault gives the terminal back
// from its handler and ends the process by the same signal. Only one may exist at a time.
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
  // waiting to be taken, puts the frame off until ReadKey has none left to give. Throws
  // Interruption for a pending termination signal, and TerminalWriteError when the terminal
  // takes no more output.
  void Show(const Display& display) override;

  // Blocks in poll() until a key comes, redrawing on resize. Throws Interruption for a signal,
  // Ctrl-C or a terminal that has gone, and TerminalWriteError as Show.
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
  // Ctrl-P: hands the screen shown to printScreen_ and keeps what it said as the notice.
  void PrintScreen();
  // Takes the notice away once its time is up.
  void EndNoticeWhenDue();
  // Returns the bytes that give the screen back: the picture, the colours, the cursor and the
  // main screen.
  std::string LeaveSequence() const;
  // Keeps LeaveSequence where a fault's handler can write it; called whenever it changes.
  void PrepareFaultRestore();
  void Restore();
  // Ctrl-Z or SIGTSTP: gives the terminal back, stops, and takes it again once continued. The
  // caller redraws.
  void Suspend();
  // Sets raw mode and the alternate screen again, after a stop.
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
  // Polls the terminal and the signal pipe once, reading the input there if any.
  void WaitForInput(int timeoutMilliseconds);
  // Reads all the input that is waiting, while the queue has room, and decodes it. Throws
  // Interruption{SIGINT} for a Ctrl-C anywhere in it.
  void ReadInput();
  // Decodes the bytes held, piece by piece, acting on the events of each.
  void DecodeInput();
  // Acts on the events of one piece of input, in order. A Ctrl-P behind keys still held is held
  // in its place, so that it prints the screen those keys make; the others make one print, after
  // the events, of the screen shown.
  void Dispatch(const std::vector<InputEvent>& events);
  // Returns the time until the first of the queue's deadlines and the notice's end, -1 for none.
  int MillisecondsToNextDeadline() const;
  // Makes the prints held in front of the next key, and returns that key.
  std::optional<std::string> NextKey();

  // Constructed first: the signal watch keeps the modes saved for a fault's handler.
  TtyModes modes_;
  SignalWatch signals_;
  bool active_ = false;
  InputQueue input_;
  // A frame was put off while keys were waiting: it is drawn before the next wait.
  bool drawPending_ = false;
  int keysSinceRead_ = 0;
  // Listens to the replies while the graphics method is being chosen.
  std::optional<GraphicsProbe> probe_;
  const Display* shown_ = nullptr;
  CellSize window_{};
  GraphicsMethod graphics_ = GraphicsMethod::braille;
  PixelSize cellPixels_ = assumedCellPixels;
  // The largest image the terminal said it takes with the method, if it said.
  std::optional<PixelSize> largestImage_;
  TrueBlack trueBlack_;
  // The last frame drew a picture, which the next one clears.
  bool picturesShown_ = false;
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
