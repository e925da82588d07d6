// The built program in a real terminal emulator: a tmux server of its own, driven with
// send-keys and read with capture-pane.
#ifndef KORUMBA_TESTS_E2E_TMUX_SESSION_H_
#define KORUMBA_TESTS_E2E_TMUX_SESSION_H_

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace korumba {

// How long a test waits for what the program must do: far longer than it takes, even built with
// the sanitizers on two loaded cores, so that only a program that never does it fails.
constexpr int patienceMs = 30000;

// Waits until holds() is true, looking every 20 ms; false once timeoutMs have passed.
template <typename Condition>
bool WaitUntil(Condition holds, int timeoutMs = patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class TmuxSession {
 public:
  // Starts a detached session of columns x rows running shellCommand under sh, in a new
  // temporary folder that is the session's working folder. The server has a socket of its own
  // and is stopped by its process id at destruction.
  TmuxSession(int columns, int rows, const std::string& shellCommand);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types text literally.
  void Type(const std::string& text);
  // Sends bytes as they are, as a terminal sends its reports.
  void SendBytes(const std::string& bytes);
  // Pastes text as a user pastes it, bracketed where the program asked for it.
  void Paste(const std::string& text);
  // Appends all that the pane's program writes from now on to the file at path.
  void CaptureOutput(const std::string& path);
  // Presses keys by tmux's names: "Enter", "C-c", "Escape", "Left".
  void Press(const std::string& keyNames);
  void Resize(int columns, int rows);
  // Closes the pane, as a user closes a terminal window: its processes get SIGHUP.
  void KillPane();
  // The path of the pane's terminal (/dev/pts/N).
  std::string PaneTty() const;
  // The process id of the pane's shell.
  int PanePid() const;

  // Whether the pane shows the alternate screen, as a full-screen program leaves it.
  bool AlternateScreen() const;

  // The visible screen as text, one string a row, trailing blanks dropped.
  std::vector<std::string> Rows() const;
  // The visible screen with attributes as escape sequences (capture-pane -e).
  std::string ScreenWithEscapes() const;
  // The screen once two looks 50 ms apart agree, without and with attributes: a frame may
  // reach tmux in parts, and a look between them sees part of it.
  std::vector<std::string> SettledRows() const;
  std::string SettledScreenWithEscapes() const;
  // Waits until some row contains text; false after timeoutMs.
  bool WaitForText(const std::string& text, int timeoutMs = patienceMs) const;
  // Waits until some row shows a braille character, as a chart drawn in braille does; false
  // after timeoutMs.
  bool WaitForBraille(int timeoutMs = patienceMs) const;

  // The temporary folder of the session, which the command may use.
  const std::string& folder() const { return folder_; }

 private:
  std::string Tmux(const std::string& arguments) const;

  std::string folder_;
  std::string socket_;
  int serverPid_ = 0;
};

// The built program, quoted for the shell.
std::string KorumbaCommand();

// Reads a whole file; "" when it is missing.
std::string ReadFileText(const std::string& path);

}  // namespace korumba

#endif  // KORUMBA_TESTS_E2E_TMUX_SESSION_H_
