// A test fixture that runs korumba in tmux inside a shell that records the terminal settings
// before and after the program, and its exit status.
#ifndef KORUMBA_TESTS_E2E_PROGRAM_FIXTURE_H_
#define KORUMBA_TESTS_E2E_PROGRAM_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace korumba {

inline const std::string latitudePromptRow = "LATITUD " + std::string(50, '.') + ":?";

class ProgramTest : public ::testing::Test {
 protected:
  // Starts korumba in a window of columns x rows and waits for the latitude prompt.
  void Start(int columns, int rows, const std::string& environment = "") {
    // The pane's shell stays after the program so that the screen can still be read.
    session_ =
        std::make_unique<TmuxSession>(columns, rows,
                                      "stty -a > before; " + environment + " " + KorumbaCommand() +
                                          "; echo \"salida=$?\"; stty -a > after; exec sleep 600");
    ASSERT_TRUE(session_->WaitForText(latitudePromptRow)) << Dump();
  }

  TmuxSession& session() { return *session_; }

  // Types a line and Enter.
  void Answer(const std::string& line) {
    session().Type(line);
    session().Press("Enter");
  }

  // Waits for the program to end with status, and checks that it gave the terminal back as it
  // found it.
  void ExpectEndedWith(const std::string& status, int timeoutMs = patienceMs) {
    ASSERT_TRUE(session().WaitForText("salida=" + status, timeoutMs)) << Dump();
    ASSERT_TRUE(WaitForFile("after"));
    EXPECT_EQ(ReadFileText(session().folder() + "/after"),
              ReadFileText(session().folder() + "/before"));
  }

  bool WaitForFile(const std::string& name) {
    return WaitUntil([&] { return !ReadFileText(session().folder() + "/" + name).empty(); });
  }

  // Index of the first row that holds text, or -1.
  int RowOf(const std::string& text) {
    const std::vector<std::string> rows = session().Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  std::string Dump() {
    std::string dump = "screen:\n";
    for (const std::string& row : session().Rows()) dump += row + "\n";
    return dump;
  }

 private:
  std::unique_ptr<TmuxSession> session_;
};

}  // namespace korumba

#endif  // KORUMBA_TESTS_E2E_PROGRAM_FIXTURE_H_
