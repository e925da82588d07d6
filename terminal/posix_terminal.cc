#include "terminal/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <utility>

#include "base/system_error.h"
#include "display/graphics_screen.h"
#include "image/kitty.h"
#include "terminal/escape_sequence.h"
#include "terminal/pixel_picture.h"

namespace korumba {
namespace {

// Long enough for the bytes of one key to arrive together even over a slow link, short enough
// that a lone Esc feels immediate.
constexpr auto escapeTimeout = std::chrono::milliseconds(50);
// How long the rest of a terminal's reply may come after its start, over a slow link too.
constexpr auto replyTimeout = std::chrono::milliseconds(500);
// A flood of input is read on while its keys are taken, so that a Ctrl-C after it is seen at
// once; these bound what is kept meanwhile: the bytes read and not yet decoded, the bytes
// decoded at once, the keys decoded and not yet taken, and how many keys are taken between two
// looks at the input.
constexpr size_t mostUnread = 16 * 1024 * 1024;
constexpr size_t decodedAtOnce = 64 * 1024;
constexpr size_t mostKeys = 64 * 1024;
constexpr int keysBetweenReads = 1024;

// The alternate screen, the cursor hidden, and bracketed paste (mode 2004), so that what is
// pasted is told apart from what is typed.
const std::string enterScreen =
    std::string(alternateScreenOn) + std::string(hideCursor) + std::string(bracketedPasteOn);
const std::string leaveScreen = std::string(bracketedPasteOff) + std::string(resetAttributes) +
                                std::string(showCursor) + std::string(alternateScreenOff);
// Long enough to read a file's name, short enough not to stand in the way.
constexpr auto noticeDuration = std::chrono::seconds(4);

// The signal handlers can reach nothing but these: they record the signal and wake the poll()
// through the pipe, or give the terminal back, all with async-signal-safe calls.
int wakeReadEnd = -1;
int wakeWriteEnd = -1;
volatile std::sig_atomic_t terminationSignal = 0;
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t continuePending = 0;
volatile std::sig_atomic_t suspendPending = 0;

// What gives the terminal back, kept ready for a fault's handler: the bytes to write (empty while
// the terminal is not taken) and the modes to set.
char restoreBytes[256];
volatile std::sig_atomic_t restoreLength = 0;
termios restoreModes{};

// The signals whose default ends the process, but for SIGPIPE (ignored: a write to a terminal
// that is gone fails instead) and SIGKILL. Those that come from outside are recorded and end
// the program from its loop, which gives the terminal back on its way out. A fault of the
// program itself cannot go back to the loop, so its handler gives the terminal back itself.
constexpr int faultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int outsideSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM, SIGTERM,
                                  SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// The signals taken, by number, and the actions they had before.
bool taken[NSIG];
struct sigaction savedActions[NSIG];

void OnSignal(int signalNumber) {
  int savedErrno = errno;
  if (signalNumber == SIGWINCH) {
    resizePending = 1;
  } else if (signalNumber == SIGCONT) {
    continuePending = 1;
  } else if (signalNumber == SIGTSTP) {
    suspendPending = 1;
  } else {
    terminationSignal = signalNumber;
  }
  char byte = 0;
  // A full pipe already holds a wake-up, so a failed write loses nothing.
  [[maybe_unused]] ssize_t written = write(wakeWriteEnd, &byte, 1);
  errno = savedErrno;
}

void GiveTerminalBackFromHandler() {
  const std::sig_atomic_t length = restoreLength;
  restoreLength = 0;
  if (length == 0) return;
  for (ssize_t done = 0; done < length;) {
    const ssize_t written = write(STDOUT_FILENO, restoreBytes + done, length - done);
    if (written > 0) {
      done += written;
    } else if (written < 0 && errno != EINTR) {
      break;
    }
  }
  // Now: a terminal that takes no output would keep a drain waiting for ever.
  tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
}

// The terminal back, then the signal again under the action it had before: the default ends the
// process by it, and a handler of its own (a sanitizer's report) still runs for a real fault. A
// signal sent from outside gets the default, so that it ends the process as it would have.
void OnFault(int signalNumber, siginfo_t* info, void*) {
  GiveTerminalBackFromHandler();
  struct sigaction action = savedActions[signalNumber];
  if (info == nullptr || info->si_code <= 0) {
    action = {};
    action.sa_handler = SIG_DFL;
  }
  sigaction(signalNumber, &action, nullptr);
  // Blocked until the handler returns; a fault then happens again under the old action anyway.
  raise(signalNumber);
}

// The terminal could not be set up: action is what the program was doing, errno says why.
SystemError TerminalError(std::string_view action) {
  return SystemError(SystemErrorMessage(action, "", errno));
}

void MakeWakePipe() {
  int ends[2];
  if (pipe(ends) != 0) throw TerminalError("crear la tubería de señales del terminal");
  for (int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  wakeReadEnd = ends[0];
  wakeWriteEnd = ends[1];
}

void CloseWakePipe() {
  close(wakeReadEnd);
  close(wakeWriteEnd);
  wakeReadEnd = wakeWriteEnd = -1;
}

// Every signal that PosixTerminal takes, with its handler.
template <typename Visit>
void ForEachTakenSignal(Visit visit) {
  for (int signalNumber : outsideSignals) visit(signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) visit(signalNumber);
  for (int signalNumber : {SIGWINCH, SIGCONT, SIGTSTP, SIGPIPE}) visit(signalNumber);
  for (int signalNumber : faultSignals) visit(signalNumber);
}

void InstallSignalHandlers() {
  terminationSignal = 0;
  resizePending = 0;
  continuePending = 0;
  suspendPending = 0;
  struct sigaction record {};
  record.sa_handler = OnSignal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = SA_RESTART;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction fault {};
  fault.sa_sigaction = OnFault;
  sigemptyset(&fault.sa_mask);
  fault.sa_flags = SA_SIGINFO;
  ForEachTakenSignal([&](int signalNumber) {
    const bool isFault = std::find(std::begin(faultSignals), std::end(faultSignals),
                                   signalNumber) != std::end(faultSignals);
    const struct sigaction& action = signalNumber == SIGPIPE ? ignore : isFault ? fault : record;
    taken[signalNumber] = sigaction(signalNumber, &action, &savedActions[signalNumber]) == 0;
  });
}

void GiveSignalsBack() {
  restoreLength = 0;
  ForEachTakenSignal([](int signalNumber) {
    if (taken[signalNumber]) sigaction(signalNumber, &savedActions[signalNumber], nullptr);
    taken[signalNumber] = false;
  });
}

// Writes all of data to standard output, through interruptions and partial writes. False when
// the terminal cannot take it any more.
bool WriteAll(std::string_view data) {
  while (!data.empty()) {
    ssize_t written = write(STDOUT_FILENO, data.data(), data.size());
    if (written > 0) {
      data.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{STDOUT_FILENO, POLLOUT, 0};
      poll(&output, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool InputWaiting() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & POLLIN);
}

struct WindowSize {
  CellSize cells;
  PixelSize pixels;  // {0, 0} where the terminal does not tell
};

// The window's size. A terminal that does not tell is taken as the console's size.
WindowSize QueryWindowSize() {
  for (int fd : {STDOUT_FILENO, STDIN_FILENO}) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      return {{size.ws_col, size.ws_row}, {size.ws_xpixel, size.ws_ypixel}};
    }
  }
  return {{consoleColumns, consoleRows}, {0, 0}};
}

}  // namespace

Status CheckDialogueTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Failure{"la entrada y la salida estándar deben ser una terminal"};
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return Failure{"la terminal no puede mostrar el diálogo (TERM no está definida)"};
  }
  if (std::string_view(term) == "dumb") {
    return Failure{"la terminal no puede mostrar el diálogo (TERM=dumb)"};
  }
  return {};
}

Result<std::unique_ptr<PosixTerminal>> PosixTerminal::Open(const GraphicsPreference& preference,
                                                           ScreenPrintAction printScreen) {
  try {
    return std::unique_ptr<PosixTerminal>(new PosixTerminal(preference, std::move(printScreen)));
  } catch (const SystemError& error) {
    return Failure{error.what()};
  }
}

PosixTerminal::PosixTerminal(const GraphicsPreference& preference, ScreenPrintAction printScreen)
    : printScreen_(std::move(printScreen)) {
  if (tcgetattr(STDIN_FILENO, &savedModes_) != 0) {
    throw TerminalError("leer el modo del terminal");
  }
  restoreModes = savedModes_;
  MakeWakePipe();
  try {
    Start(preference);
  } catch (...) {
    Restore();
    CloseWakePipe();
    throw;
  }
}

PosixTerminal::~PosixTerminal() {
  EndProgram({});
  CloseWakePipe();
}

void PosixTerminal::Start(const GraphicsPreference& preference) {
  InstallSignalHandlers();
  active_ = true;
  if (!EnterRawMode()) throw TerminalError("poner el terminal en modo directo");
  UpdateWindowSize();
  if (!WriteAll(enterScreen)) throw TerminalError("escribir en el terminal");
  PrepareFaultRestore();
  ChooseGraphics(preference);
  PrepareFaultRestore();
}

void PosixTerminal::ChooseGraphics(const GraphicsPreference& preference) {
  if (preference.method == GraphicsMethod::braille) {
    graphics_ = GraphicsMethod::braille;
    return;
  }
  // A forced sixel or kitty asks too, for the size of a cell where TIOCGWINSZ does not tell it.
  if (!WriteAll(graphicsQuery)) throw TerminalError("escribir en el terminal");
  probe_.emplace(Clock::now());
  // Dispatch hands the replies to the probe and keeps the keys.
  while (!probe_->Done(Clock::now())) {
    // A resize during the probe is seen by the first frame, which is drawn afterwards anyway.
    HandleSignals();
    WaitForInput(probe_->MillisecondsLeft(Clock::now()));
  }
  graphics_ = preference.method.value_or(probe_->Method());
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
  return {graphics_, cellPixels_, notice_ ? std::string_view(notice_->text) : std::string_view(),
          &picture_};
}

bool PosixTerminal::EnterRawMode() {
  // As kilo does: no line editing, echo, signals from keys, flow control or translation of
  // input, and output written as it is (frames place every row themselves).
  termios raw = savedModes_;
  raw.c_iflag &= ~(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN | ISIG);
  // read() returns once a byte is there; it is only called when poll() says one is, so it
  // never blocks, and 0 from it means the terminal has gone.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0;
}

std::string PosixTerminal::LeaveSequence() const {
  std::string out;
  if (graphics_ == GraphicsMethod::kitty) out += KittyDeleteImage(kittyPictureId);
  out += leaveScreen;
  return out;
}

void PosixTerminal::PrepareFaultRestore() {
  restoreLength = 0;
  // A fault may come in the middle of a frame: CAN ends the sequence or the image it was
  // writing, so that the rest is read as it should.
  std::string out(1, '\x18');
  out += LeaveSequence();
  std::copy_n(out.begin(), std::min(out.size(), sizeof restoreBytes), restoreBytes);
  restoreLength = static_cast<std::sig_atomic_t>(std::min(out.size(), sizeof restoreBytes));
}

void PosixTerminal::Restore() {
  active_ = false;
  restoreLength = 0;
  WriteAll(LeaveSequence());
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes_);
  GiveSignalsBack();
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
  if (!keys_.empty()) {
    drawPending_ = true;
    return;
  }
  Redraw();
}

std::string PosixTerminal::ReadKey() {
  if (!active_) throw Interruption{SIGHUP};
  for (;;) {
    if (HandleSignals()) drawPending_ = true;
    if (keys_.empty()) DecodeUnread();
    SettleEscape();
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
    const bool decodable = unreadFrom_ < unread_.size() && keys_.size() < mostKeys;
    if (!decodable) PreparePicture();
    WaitForInput(decodable ? 0 : MillisecondsToNextDeadline());
  }
}

void PosixTerminal::PreparePicture() {
  if (picturePrepared_) return;
  picturePrepared_ = true;
  if (graphics_ != GraphicsMethod::sixel && graphics_ != GraphicsMethod::kitty) return;
  try {
    (void)DrawPicture(GraphicsScreen(), graphics_, window_, cellPixels_, LastRow::free, &picture_);
  } catch (const std::exception&) {
    // Memory that runs out here runs out again for the chart itself, which tells it.
  }
}

void PosixTerminal::Redraw() {
  drawPending_ = false;
  UpdateWindowSize();
  if (shown_ != nullptr && !WriteAll(BuildFrame(*shown_, window_, Options()))) {
    throw Interruption{SIGHUP};
  }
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
  if (terminationSignal != 0) throw Interruption{terminationSignal};
  bool redraw = false;
  if (suspendPending != 0) {
    suspendPending = 0;
    Suspend();
    redraw = true;
  }
  if (continuePending != 0) {
    // After a stop that did not come through SIGTSTP (SIGSTOP), the shell may have changed the
    // modes and left the alternate screen.
    continuePending = 0;
    RetakeTerminal();
    redraw = true;
  }
  if (resizePending != 0) {
    resizePending = 0;
    redraw = true;
  }
  return redraw;
}

void PosixTerminal::Suspend() {
  restoreLength = 0;
  WriteAll(LeaveSequence());
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes_);
  // Stopped here, by the default action, until SIGCONT. A process that no shell would ever
  // continue (an orphaned process group) is not stopped, and goes on at once.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &stop, &mine);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
  continuePending = 0;
  RetakeTerminal();
}

void PosixTerminal::RetakeTerminal() {
  if (!EnterRawMode() || !WriteAll(enterScreen)) throw Interruption{SIGHUP};
  PrepareFaultRestore();
}

void PosixTerminal::WaitForInput(int timeoutMilliseconds) {
  // Input beyond what may be kept unread waits in the terminal until the keys kept are taken.
  const int input = HasRoomToRead() ? STDIN_FILENO : -1;
  pollfd watched[] = {{input, POLLIN, 0}, {wakeReadEnd, POLLIN, 0}};
  if (poll(watched, std::size(watched), timeoutMilliseconds) < 0) {
    if (errno == EINTR) return;
    throw Interruption{SIGHUP};
  }
  // The flags are read at the top of every wait, so the wake-ups are drained only when poll()
  // saw them, not at each key of a flood.
  if (watched[1].revents & POLLIN) {
    char drained[64];
    while (read(wakeReadEnd, drained, sizeof drained) > 0) {
    }
  }
  // Input still waiting is read before a hang-up is believed.
  if (watched[0].revents & POLLIN) {
    ReadInput();
  } else if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    throw Interruption{SIGHUP};
  }
}

void PosixTerminal::ReadInput() {
  static char buffer[64 * 1024];
  while (HasRoomToRead()) {
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (count <= 0) throw Interruption{SIGHUP};
    // Before the keys in front of it are taken, however many: raw mode delivers Ctrl-C as a
    // byte that means the same wherever it stands.
    if (std::memchr(buffer, interruptByte, static_cast<size_t>(count)) != nullptr) {
      throw Interruption{SIGINT};
    }
    unread_.append(buffer, static_cast<size_t>(count));
    if (!InputWaiting()) break;
  }
  DecodeUnread();
}

bool PosixTerminal::HasRoomToRead() const { return unread_.size() - unreadFrom_ < mostUnread; }

void PosixTerminal::DecodeUnread() {
  if (unread_.empty()) return;
  while (unreadFrom_ < unread_.size() && keys_.size() < mostKeys) {
    const size_t size = std::min(decodedAtOnce, unread_.size() - unreadFrom_);
    const std::string_view piece(unread_.data() + unreadFrom_, size);
    unreadFrom_ += size;
    Dispatch(decoder_.Feed(piece));
  }
  if (unreadFrom_ < unread_.size()) return;
  unread_.clear();
  unreadFrom_ = 0;
  // The timeouts count from the last byte, once no byte is left to decode.
  escapeDeadline_.reset();
  if (decoder_.HasPendingSequence()) escapeDeadline_ = Clock::now() + escapeTimeout;
  SetReplyDeadline();
}

void PosixTerminal::SetReplyDeadline() {
  if (!decoder_.AwaitsReply()) {
    replyDeadline_.reset();
  } else if (!replyDeadline_) {
    replyDeadline_ = Clock::now() + replyTimeout;
  }
}

void PosixTerminal::SettleEscape() {
  if (escapeDeadline_ && Clock::now() >= *escapeDeadline_) {
    escapeDeadline_.reset();
    Dispatch(decoder_.Timeout());
    SetReplyDeadline();
  }
  if (replyDeadline_ && Clock::now() >= *replyDeadline_) {
    replyDeadline_.reset();
    Dispatch(decoder_.ReplyTimeout());
  }
}

void PosixTerminal::Dispatch(const std::vector<InputEvent>& events) {
  // The screen cannot change between the events of one batch (its keys are only kept): one
  // print of it, after them, is all that a flood of Ctrl-P can ask for.
  bool print = false;
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputEvent::Kind::interrupt:
        throw Interruption{SIGINT};
      case InputEvent::Kind::print:
        print = true;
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
        if (IsLargeEnough(window_)) keys_.push_back(event.bytes);
        break;
    }
  }
  if (print) PrintScreen();
}

int PosixTerminal::MillisecondsToNextDeadline() const {
  std::optional<Clock::time_point> next = escapeDeadline_;
  if (replyDeadline_ && (!next || *replyDeadline_ < *next)) next = replyDeadline_;
  if (notice_ && (!next || notice_->end < *next)) next = notice_->end;
  if (!next) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
  return std::max(0, static_cast<int>(left.count()));
}

std::optional<std::string> PosixTerminal::NextKey() {
  if (keys_.empty() || !IsLargeEnough(window_)) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace korumba
