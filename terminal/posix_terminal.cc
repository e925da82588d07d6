#include "terminal/posix_terminal.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>
#include <iterator>
#include <utility>

#include "display/graphics_screen.h"
#include "terminal/escape_sequence.h"
#include "terminal/pixel_picture.h"
#include "terminal/tty.h"

namespace korumba {
namespace {

// How many keys are taken between two looks at the input, so that a Ctrl-C after a flood is
// seen while its keys are taken.
constexpr int keysBetweenReads = 1024;

// The alternate screen, the cursor hidden, and bracketed paste (mode 2004), so that what is
// pasted is told apart from what is typed.
const std::string enterScreen =
    std::string(alternateScreenOn) + std::string(hideCursor) + std::string(bracketedPasteOn);
const std::string leaveScreen = std::string(bracketedPasteOff) + std::string(resetAttributes) +
                                std::string(showCursor) + std::string(alternateScreenOff);
// Long enough to read a file's name, short enough not to stand in the way.
constexpr auto noticeDuration = std::chrono::seconds(4);

}  // namespace

Result<std::unique_ptr<PosixTerminal>> PosixTerminal::Open(const GraphicsPreference& preference,
                                                           ScreenPrintAction printScreen) {
  try {
    return std::unique_ptr<PosixTerminal>(new PosixTerminal(preference, std::move(printScreen)));
  } catch (const SystemError& error) {
    return Failure{error.what()};
  }
}

PosixTerminal::PosixTerminal(const GraphicsPreference& preference, ScreenPrintAction printScreen)
    : signals_(modes_.saved()),
      trueBlack_(preference.trueBlack),
      printScreen_(std::move(printScreen)) {
  try {
    Start(preference);
  } catch (...) {
    Restore();
    throw;
  }
}

PosixTerminal::~PosixTerminal() { EndProgram({}); }

void PosixTerminal::Start(const GraphicsPreference& preference) {
  signals_.Take();
  active_ = true;
  if (!modes_.EnterRawMode()) throw TerminalError("poner el terminal en modo directo");
  UpdateWindowSize();
  if (!WriteAll(enterScreen)) throw TerminalError("escribir en el terminal");
  PrepareFaultRestore();
  ChooseGraphics(preference);
  PrepareFaultRestore();
}

void PosixTerminal::ChooseGraphics(const GraphicsPreference& preference) {
  // A method drawn in text cells needs neither the terminal's answers nor the size of a cell.
  if (preference.method && EntryOf(*preference.method).encode == nullptr) {
    graphics_ = *preference.method;
    return;
  }
  // A forced sixel or kitty asks too, for the size of a cell where TIOCGWINSZ does not tell it.
  if (!WriteAll(GraphicsQuery())) throw TerminalError("escribir en el terminal");
  probe_.emplace(Clock::now());
  // Dispatch hands the replies to the probe and keeps the keys.
  while (!probe_->Done(Clock::now())) {
    // A resize during the probe is seen by the first frame, which is drawn afterwards anyway.
    HandleSignals();
    WaitForInput(probe_->MillisecondsLeft(Clock::now()));
  }
  graphics_ = preference.method.value_or(probe_->Method());
  largestImage_ = probe_->LargestImage(graphics_);
  if (auto pixels = probe_->windowPixels())
    cellPixels_ = CellPixelsOf(window_, *pixels).value_or(cellPixels_);
  probe_.reset();
  // The pixel size that TIOCGWINSZ reports, if any, is the one kept up to date.
  UpdateWindowSize();
}

void PosixTerminal::UpdateWindowSize() {
  const WindowSize size = QueryWindowSize();
  window_ = size.cells;
  cellPixels_ = CellPixelsOf(size.cells, size.pixels).value_or(cellPixels_);
}

FrameOptions PosixTerminal::Options() const {
  return {
      graphics_,    cellPixels_,    notice_ ? std::string_view(notice_->text) : std::string_view(),
      &picture_,    picturesShown_, trueBlack_,
      largestImage_};
}

std::string PosixTerminal::LeaveSequence() const {
  std::string out = EntryOf(graphics_).clearPictures();
  out += leaveScreen;
  return out;
}

void PosixTerminal::PrepareFaultRestore() {
  // A fault may come in the middle of a frame: CAN ends the sequence or the image it was
  // writing, so that the rest is read as it should.
  signals_.KeepFaultRestore('\x18' + LeaveSequence());
}

void PosixTerminal::Restore() {
  active_ = false;
  signals_.DropFaultRestore();
  WriteAll(LeaveSequence());
  modes_.Restore();
  signals_.GiveBack();
}

void PosixTerminal::EndProgram(std::string_view lastLine) {
  if (active_) Restore();
  if (!lastLine.empty()) WriteAll(std::string(lastLine) + "\n");
}

void PosixTerminal::Show(const Display& display) {
  if (!active_) return;
  shown_ = &display;
  // A notice lasts until the next screen: a key the program took, or the next step.
  notice_.reset();
  HandleSignals();
  // Keys already waiting change the screen again: a flood of them is applied whole and then
  // shown in one frame, before the next wait.
  if (input_.HoldsKeys()) {
    drawPending_ = true;
    return;
  }
  Redraw();
}

std::string PosixTerminal::ReadKey() {
  if (!active_) throw Interruption{SIGHUP};
  for (;;) {
    if (HandleSignals()) drawPending_ = true;
    if (!input_.HoldsKeys()) DecodeInput();
    Dispatch(input_.Settle(Clock::now()));
    EndNoticeWhenDue();
    if (auto key = NextKey()) {
      if (++keysSinceRead_ >= keysBetweenReads) {
        keysSinceRead_ = 0;
        if (InputWaiting()) ReadInput();
      }
      return *key;
    }
    if (drawPending_) Redraw();
    // Bytes left to decode are taken at once, unless the keys kept are all there is room for
    // (keys that wait for a window large enough).
    const bool decodable = input_.CanDecode();
    if (!decodable) PreparePicture();
    WaitForInput(decodable ? 0 : MillisecondsToNextDeadline());
  }
}

void PosixTerminal::PreparePicture() {
  if (picturePrepared_) return;
  picturePrepared_ = true;
  if (EntryOf(graphics_).encode == nullptr) return;
  try {
    (void)DrawPicture(GraphicsScreen(), graphics_, window_, cellPixels_, LastRow::free, &picture_,
                      largestImage_);
  } catch (const std::exception&) {
    // Memory that runs out here runs out again for the chart itself, which tells it.
  }
}

void PosixTerminal::Redraw() {
  drawPending_ = false;
  UpdateWindowSize();
  if (shown_ == nullptr) return;
  const FrameOptions options = Options();
  if (!WriteAll(BuildFrame(*shown_, window_, options))) throw TerminalWriteError{};
  picturesShown_ = ShowsPicture(*shown_, window_, options);
}

void PosixTerminal::PrintScreen() {
  // Nothing is on the screen yet, or the screen is hidden behind the too-small message.
  if (shown_ == nullptr || !IsLargeEnough(window_)) return;
  std::string told = printScreen_(*shown_);
  // A whole frame, not the row alone: a picture that stands on the last row is drawn short of
  // it while the notice is there. It is drawn before the next wait, once the input read with
  // Ctrl-P has been taken.
  notice_ = Notice{std::move(told), Clock::now() + noticeDuration};
  drawPending_ = true;
}

void PosixTerminal::EndNoticeWhenDue() {
  if (notice_ && Clock::now() >= notice_->end) {
    notice_.reset();
    // The screen as it was before Ctrl-P; the wait goes on.
    drawPending_ = true;
  }
}

bool PosixTerminal::HandleSignals() {
  if (const int signalNumber = signals_.terminationSignal()) throw Interruption{signalNumber};
  bool redraw = false;
  if (signals_.TakeSuspend()) {
    Suspend();
    redraw = true;
  }
  if (signals_.TakeContinue()) {
    // After a stop that did not come through SIGTSTP (SIGSTOP), the shell may have changed the
    // modes and left the alternate screen.
    RetakeTerminal();
    redraw = true;
  }
  if (signals_.TakeResize()) redraw = true;
  return redraw;
}

void PosixTerminal::Suspend() {
  signals_.DropFaultRestore();
  WriteAll(LeaveSequence());
  modes_.Restore();
  // Stopped here, by the default action, until SIGCONT. A process that no shell would ever
  // continue (an orphaned process group) is not stopped, and goes on at once.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
  // The SIGCONT that ended the stop is answered here.
  signals_.TakeContinue();
  RetakeTerminal();
}

void PosixTerminal::RetakeTerminal() {
  if (!modes_.EnterRawMode()) throw Interruption{SIGHUP};
  if (!WriteAll(enterScreen)) throw TerminalWriteError{};
  PrepareFaultRestore();
}

void PosixTerminal::WaitForInput(int timeoutMilliseconds) {
  // Input beyond what may be kept unread waits in the terminal until the keys kept are taken.
  const int input = input_.HasRoom() ? STDIN_FILENO : -1;
  pollfd watched[] = {{input, POLLIN, 0}, {signals_.wakeDescriptor(), POLLIN, 0}};
  if (poll(watched, std::size(watched), timeoutMilliseconds) < 0) {
    if (errno == EINTR) return;
    throw Interruption{SIGHUP};
  }
  // The flags are read at the top of every wait, so the wake-ups are drained only when poll()
  // saw them, not at each key of a flood.
  if (watched[1].revents & POLLIN) signals_.DrainWakeUps();
  // Input still waiting is read before a hang-up is believed.
  if (watched[0].revents & POLLIN) {
    ReadInput();
  } else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    throw Interruption{SIGHUP};
  }
}

void PosixTerminal::ReadInput() {
  while (input_.HasRoom()) {
    const std::optional<std::string_view> bytes = ReadWaitingInput();
    if (!bytes) throw Interruption{SIGHUP};
    if (bytes->empty()) break;
    input_.Add(*bytes);
    if (!InputWaiting()) break;
  }
  DecodeInput();
}

void PosixTerminal::DecodeInput() {
  while (auto events = input_.DecodePiece(Clock::now())) Dispatch(*events);
}

void PosixTerminal::Dispatch(const std::vector<InputEvent>& events) {
  bool print = false;
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputEvent::Kind::interrupt:
        throw Interruption{SIGINT};
      case InputEvent::Kind::print:
        if (input_.HoldsKeys()) {
          input_.HoldPrint();
        } else {
          print = true;
        }
        break;
      case InputEvent::Kind::suspend:
        Suspend();
        Redraw();
        break;
      case InputEvent::Kind::reply:
        // An answer that comes after the graphics method was chosen has no reader.
        if (probe_) probe_->HearReply(event.bytes);
        break;
      case InputEvent::Kind::key:
        // Keys typed at the too-small message are not kept: the user could not see where they
        // went.
        if (IsLargeEnough(window_)) input_.HoldKey(event.bytes);
        break;
    }
  }
  if (print) PrintScreen();
}

int PosixTerminal::MillisecondsToNextDeadline() const {
  std::optional<Clock::time_point> next = input_.NextDeadline();
  if (notice_ && (!next || notice_->end < *next)) next = notice_->end;
  if (!next) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
  return std::max(0, static_cast<int>(left.count()));
}

std::optional<std::string> PosixTerminal::NextKey() {
  if (!IsLargeEnough(window_)) return std::nullopt;
  if (input_.TakePrint()) PrintScreen();
  return input_.TakeKey();
}

}  // namespace korumba
