#include "terminal/tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "display/text_console.h"

namespace korumba {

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

SystemError TerminalError(std::string_view action) {
  return SystemError(SystemErrorMessage(action, "", errno));
}

TtyModes::TtyModes() {
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) throw TerminalError("leer el modo del terminal");
}

bool TtyModes::EnterRawMode() const {
  // As kilo does: no line editing, echo, signals from keys, flow control or translation of
  // input, and output written as it is (frames place every row themselves).
  termios raw = saved_;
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

void TtyModes::Restore() const { tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_); }

WindowSize QueryWindowSize() {
  for (int fd : {STDOUT_FILENO, STDIN_FILENO}) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      return {{size.ws_col, size.ws_row}, {size.ws_xpixel, size.ws_ypixel}};
    }
  }
  return {{consoleColumns, consoleRows}, {0, 0}};
}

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

std::optional<std::string_view> ReadWaitingInput() {
  static char buffer[64 * 1024];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return std::string_view();
  if (count <= 0) return std::nullopt;
  return std::string_view(buffer, static_cast<size_t>(count));
}

}  // namespace korumba
