/*
 * Drives a program in tmux from outside: requests go out as tmux command lines run by a shell,
 * against a server whose socket lies in the session's own temporary folder. The constructor makes
 * the folder, starts the server and notes its process id, which the destructor uses to stop it.
 * The other methods build arguments for Tmux(), which adds the socket and returns the printed
 * output. Its error output is discarded and its exit status unused, so a request that fails and
 * prints nothing reads as empty text. What waits or settles does so by repeating a capture.
 */
#include "tests/e2e/tmux_session.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace korumba {
namespace {

// Nothing can be escaped inside single quotes, so each quote in text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Throws only when popen itself fails; a command that fails still returns what it had written.
std::string RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed: " + command);
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// What look() returns once two calls 50 ms apart agree, or after five seconds of change.
template <typename Look>
auto Settled(Look look) {
  auto seen = look();
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto again = look();
    if (again == seen) break;
    seen = std::move(again);
  }
  return seen;
}

}  // namespace

std::string KorumbaCommand() { return Quote(KORUMBA_BINARY); }

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TmuxSession::TmuxSession(int columns, int rows, const std::string& shellCommand) {
  char folderTemplate[] = "/tmp/korumba-e2e-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder_ = folderTemplate;
  socket_ = folder_ + "/tmux.sock";
  // This first command starts the server, so it must precede the query for the process id. The
  // file /dev/null keeps a user's tmux configuration out. The inner quoting makes shellCommand one
  // argument of sh -c, the outer one makes that whole line one argument of tmux.
  Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " -c " + Quote(folder_) + " " + Quote("sh -c " + Quote(shellCommand)));
  serverPid_ = std::atoi(Tmux("display-message -p '#{pid}'").c_str());
}

TmuxSession::~TmuxSession() {
  // The id stays 0 when tmux printed no number, and kill with 0 would signal the test's own
  // process group.
  if (serverPid_ > 0) kill(serverPid_, SIGTERM);
  // Without a shell, which may throw: a destructor must not.
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

std::string TmuxSession::Tmux(const std::string& arguments) const {
  return RunCommand("tmux -S " + Quote(socket_) + " " + arguments + " 2>/dev/null");
}

// With -l a text such as "Enter" is typed letter by letter rather than pressed as a key, and --
// lets text begin with a dash.
void TmuxSession::Type(const std::string& text) { Tmux("send-keys -l -- " + Quote(text)); }

void TmuxSession::SendBytes(const std::string& bytes) {
  // tmux takes a command of some thousand bytes at most.
  constexpr size_t bytesAtOnce = 1000;
  // Each byte becomes three characters of the command; 2500 bytes go out as 1000, 1000 and 500.
  for (size_t start = 0; start < bytes.size(); start += bytesAtOnce) {
    std::string hex;
    // Unsigned, because a negative char would be widened with its sign: 0xe2 would print as
    // ffffffe2 instead of e2.
    for (unsigned char byte : bytes.substr(start, bytesAtOnce)) {
      char two[4];
      std::snprintf(two, sizeof two, " %02x", byte);
      hex += two;
    }
    Tmux("send-keys -H" + hex);
  }
}

void TmuxSession::Paste(const std::string& text) {
  const std::string file = folder_ + "/paste-buffer";
  // The unnamed stream closes at the end of this statement, so the file is complete before tmux
  // loads it.
  std::ofstream(file, std::ios::binary) << text;
  Tmux("load-buffer -b paste " + Quote(file));
  Tmux("paste-buffer -p -d -b paste");
  std::remove(file.c_str());
}

void TmuxSession::CaptureOutput(const std::string& path) {
  // Quoted twice, as two shells read it: the one that runs tmux and the one that tmux starts for
  // cat.
  Tmux("pipe-pane -o " + Quote("cat >> " + Quote(path)));
}

// Left unquoted so that the shell splits several names, as in "Escape Left", into separate keys.
void TmuxSession::Press(const std::string& keyNames) { Tmux("send-keys " + keyNames); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxSession::KillPane() { Tmux("kill-pane"); }

std::string TmuxSession::PaneTty() const {
  std::string tty = Tmux("display-message -p '#{pane_tty}'");
  if (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

int TmuxSession::PanePid() const {
  return std::atoi(Tmux("display-message -p '#{pane_pid}'").c_str());
}

bool TmuxSession::AlternateScreen() const {
  return Tmux("display-message -p '#{alternate_on}'").starts_with("1");
}

std::vector<std::string> TmuxSession::Rows() const {
  std::vector<std::string> rows;
  std::istringstream screen(Tmux("capture-pane -p"));
  for (std::string row; std::getline(screen, row);) rows.push_back(row);
  return rows;
}

std::string TmuxSession::ScreenWithEscapes() const { return Tmux("capture-pane -p -e"); }

std::vector<std::string> TmuxSession::SettledRows() const {
  return Settled([this] { return Rows(); });
}

std::string TmuxSession::SettledScreenWithEscapes() const {
  return Settled([this] { return ScreenWithEscapes(); });
}

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) const {
  return WaitUntil(
      [&] {
        for (const std::string& row : Rows()) {
          // Rows are searched one at a time, so text that wraps onto the next row is not found.
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeoutMs);
}

bool TmuxSession::WaitForBraille(int timeoutMs) const {
  return WaitUntil(
      [&] {
        for (const std::string& row : Rows()) {
          // U+2800 to U+28FF are E2 A0 80 to E2 A3 BF in UTF-8.
          for (size_t at = row.find('\xe2'); at != std::string::npos && at + 1 < row.size();
               at = row.find('\xe2', at + 1)) {
            const unsigned char second = row[at + 1];
            // E2 also begins other symbols, such as the box-drawing U+2500 (E2 94 80), so the
            // second byte decides.
            if (second >= 0xa0 && second <= 0xa3) return true;
          }
        }
        return false;
      },
      timeoutMs);
}

}  // namespace korumba
