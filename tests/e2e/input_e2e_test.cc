// What reaches the program from the terminal besides keys, in a real terminal: pastes, mouse
// reports and late replies to its own questions are never taken for typed keys or commands,
// floods are taken whole, and window sizes that no screen has are not believed.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/program_fixture.h"

namespace korumba {
namespace {

class InputE2eTest : public ProgramTest {
 protected:
  // The screen prints in the program's folder.
  int PrintsWritten() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(session().folder())) {
      if (entry.path().filename().string().starts_with("korumba-")) ++count;
    }
    return count;
  }

  // Enter, and the first chart: the line held exactly the latitude.
  void ExpectLatitudeTaken() {
    session().Press("Enter");
    EXPECT_TRUE(session().WaitForBraille()) << Dump();
  }
};

TEST_F(InputE2eTest, APasteIsTypedTextAndNeverACommand) {
  Start(80, 25);
  // Ctrl-P, Ctrl-Z, Esc, Enter and an arrow in the pasted bytes are none of them.
  session().Paste("3\x10\x10\x1a\x1b[D\r4.5\x10\n");
  ASSERT_TRUE(session().WaitForText(latitudePromptRow + " 34.5")) << Dump();
  usleep(200000);
  EXPECT_EQ(RowOf("Desea"), -1);
  ExpectLatitudeTaken();
  EXPECT_EQ(PrintsWritten(), 0);
}

TEST_F(InputE2eTest, AFloodOfCtrlPWritesOneFileAndCtrlCAfterItEndsAtOnce) {
  Start(80, 25);
  Answer("34.5");
  ASSERT_TRUE(session().WaitForBraille()) << Dump();
  // As a terminal without bracketed paste sends a binary paste.
  session().SendBytes(std::string(10000, '\x10'));
  ASSERT_TRUE(session().WaitForText("guardado en korumba-1.png")) << Dump();
  session().Press("C-c");
  ExpectEndedWith("130", 1000);
  EXPECT_EQ(PrintsWritten(), 1);
}

TEST_F(InputE2eTest, AnOldStyleMouseReportIsNoKey) {
  Start(80, 25);
  session().SendBytes("\x1b[M !!");
  session().Type("34.5");
  ASSERT_TRUE(session().WaitForText(latitudePromptRow + " 34.5")) << Dump();
  ExpectLatitudeTaken();
  // At a chart, a report ends no wait: the polar chart is still there after it.
  const std::vector<std::string> chart = session().SettledRows();
  session().SendBytes("\x1b[M#!!");
  usleep(300000);
  EXPECT_EQ(session().Rows(), chart);
}

TEST_F(InputE2eTest, AReplyWhoseEscComesAloneIsNotTyped) {
  Start(80, 25);
  session().Type("34.5");
  ASSERT_TRUE(session().WaitForText(latitudePromptRow + " 34.5")) << Dump();
  // The Esc alone is the Esc key, which clears the line; the rest of the reply is no key.
  session().SendBytes("\x1b");
  // The rest once the Esc has cleared the line: a fixed pause could end before the program
  // has read the Esc on its own.
  ASSERT_TRUE(WaitUntil([this] { return session().Rows().at(19) == latitudePromptRow; })) << Dump();
  session().SendBytes("_Gi=31;EINVAL:x\x1b\\");
  session().Type("34.5");
  ASSERT_TRUE(session().WaitForText(latitudePromptRow + " 34.5")) << Dump();
  ExpectLatitudeTaken();
}

TEST_F(InputE2eTest, AWindowSizeNoScreenHasIsNotBelievedAndTheWaitGoesOn) {
  // 80x25 cells of 65535x65535 pixels, and 65535x65535 cells.
  for (const winsize size : {winsize{25, 80, 65535, 65535}, winsize{65535, 65535, 0, 0}}) {
    SCOPED_TRACE(std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) + " cells of " +
                 std::to_string(size.ws_xpixel) + "x" + std::to_string(size.ws_ypixel));
    Start(80, 25, "KORUMBA_GRAPHICS=sixel");
    Answer("34.5");
    // The sixel chart, which tmux does not show: a blank screen.
    const auto blank = [this] {
      for (const std::string& row : session().Rows()) {
        if (!row.empty()) return false;
      }
      return true;
    };
    ASSERT_TRUE(WaitUntil(blank)) << Dump();
    // The kernel tells the program with SIGWINCH.
    const int tty = open(session().PaneTty().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tty, 0);
    ASSERT_EQ(ioctl(tty, TIOCSWINSZ, &size), 0);
    usleep(500000);
    session().Type("x");
    session().Type("y");
    usleep(500000);
    // The window as it is, again: what the frames for the size claimed did to it is repainted.
    const winsize real{25, 80, 0, 0};
    ASSERT_EQ(ioctl(tty, TIOCSWINSZ, &real), 0);
    close(tty);
    ASSERT_TRUE(session().WaitForText("Desea realizar")) << Dump();
    Answer("n");
    ExpectEndedWith("0");
  }
}

// How many times text occurs in all.
int Count(const std::string& all, const std::string& text) {
  int count = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
  return count;
}

TEST_F(InputE2eTest, AFloodOfKeysIsShownInAFewFramesAndCtrlCInItEndsAtOnce) {
  Start(80, 25);
  const std::string output = session().folder() + "/output";
  session().CaptureOutput(output);
  usleep(100000);
  const auto ones = [this] {
    int count = 0;
    for (const std::string& row : session().Rows()) count += Count(row, "1");
    return count;
  };
  const int before = ones();
  session().Type(std::string(3000, '1'));
  // The line holds its 255 characters once the flood is taken.
  WaitUntil([&] { return ones() >= before + 255; });
  ASSERT_EQ(ones(), before + 255) << Dump();
  // The copy of what the program wrote runs behind the screen.
  const auto frames = [&] { return Count(ReadFileText(output), "\x1b[?2026h"); };
  EXPECT_TRUE(WaitUntil([&] { return frames() >= 1; }));
  usleep(300000);
  EXPECT_LE(frames(), 30) << "frames for 3000 keys";

  // A megabyte pasted, then Ctrl-C.
  session().Press("Escape");
  session().Paste(std::string(1 << 20, '2'));
  session().Press("C-c");
  ExpectEndedWith("130", 2000);
}

}  // namespace
}  // namespace korumba
