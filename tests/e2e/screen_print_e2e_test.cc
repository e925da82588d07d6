// The screen print in a real terminal: Ctrl-P writes the screen shown to a numbered file in the
// program's folder and the program goes on as if nothing had been pressed.
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_fixture.h"
#include "tests/support/chart_screen.h"
#include "tests/support/png_decode.h"

namespace korumba {
namespace {

std::vector<std::uint8_t> ChartPixels(Chart chart, float latitude) {
  return DrawChart(chart, latitude).graphics().pixels();
}

class ScreenPrintE2eTest : public ProgramTest {
 protected:
  std::string PathOf(const std::string& name) { return session().folder() + "/" + name; }

  // Waits for a file that is written whole under its name.
  std::string WaitForContents(const std::string& name) {
    EXPECT_TRUE(WaitForFile(name)) << name << " is missing\n" << Dump();
    return ReadFileText(PathOf(name));
  }

  // Waits for the notice to go, a few seconds after Ctrl-P, and the screen to be rows again.
  bool WaitForScreen(const std::vector<std::string>& rows) {
    return WaitUntil([&] { return session().Rows() == rows; });
  }

  // Waits for a screen with no text: a picture that tmux does not show.
  bool WaitForBlankScreen() {
    const auto blank = [this] {
      for (const std::string& row : session().Rows()) {
        if (!row.empty()) return false;
      }
      return true;
    };
    return WaitUntil(blank);
  }

  // The names in the session's folder that the program wrote.
  std::set<std::string> Prints() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(session().folder())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("korumba")) names.insert(name);
    }
    return names;
  }

  // Shows the chart of latitude 34.5, the first of a pass.
  void ShowFirstChart() {
    Answer("34,5");
    ASSERT_TRUE(session().WaitForBraille()) << Dump();
  }
};

TEST_F(ScreenPrintE2eTest, CtrlPDuringAChartWritesItsExactPixelsAndTellsOnTheBottomRow) {
  Start(80, 25);
  ShowFirstChart();
  const std::vector<std::string> chart = session().SettledRows();
  const std::string colours = session().ScreenWithEscapes();
  session().Press("C-p");
  // The braille chart fills all 25 rows: the notice stands over its last one for a while.
  ASSERT_TRUE(session().WaitForText("Gráfico guardado en korumba-1.png")) << Dump();
  EXPECT_EQ(RowOf("Gráfico guardado en korumba-1.png"), 24);
  const std::vector<std::string> withNotice = session().Rows();
  EXPECT_EQ(std::vector<std::string>(withNotice.begin(), withNotice.begin() + 24),
            std::vector<std::string>(chart.begin(), chart.begin() + 24));
  const DecodedImage first = DecodePng(WaitForContents("korumba-1.png"));
  EXPECT_EQ(first.width, screenWidth);
  EXPECT_EQ(first.height, screenHeight);
  EXPECT_EQ(first.pixels, ChartPixels(Chart::orthographic, 34.5f));
  // Then the chart is back as it was, and still waits for its key.
  ASSERT_TRUE(WaitForScreen(chart)) << Dump();
  EXPECT_EQ(session().ScreenWithEscapes(), colours);
  usleep(300000);
  EXPECT_EQ(session().Rows(), chart) << "the chart stays until a key";

  // The same chart again is not written again: the notice says where it is.
  session().Press("C-p");
  ASSERT_TRUE(session().WaitForText("Gráfico ya guardado en korumba-1.png")) << Dump();
  EXPECT_EQ(Prints(), (std::set<std::string>{"korumba-1.png"}));
  // A key takes the notice away with the chart, long before the notice's 4 s are up.
  session().Type("x");
  WaitUntil([&] { return RowOf("guardado") == -1 && session().Rows() != chart; }, 3000);
  EXPECT_EQ(RowOf("guardado"), -1) << Dump();
  EXPECT_NE(session().Rows(), chart) << "the next chart";
  const std::vector<std::string> second = session().SettledRows();
  session().Press("C-p");
  EXPECT_EQ(DecodePng(WaitForContents("korumba-2.png")).pixels,
            ChartPixels(Chart::rectangular, 34.5f));
  ASSERT_TRUE(session().WaitForText("Gráfico guardado en korumba-2.png")) << Dump();
  ASSERT_TRUE(WaitForScreen(second)) << Dump();
  session().Type("y");
  ASSERT_TRUE(session().WaitForText("Desea realizar")) << Dump();
  Answer("n");
  ExpectEndedWith("0");
  EXPECT_EQ(Prints(), (std::set<std::string>{"korumba-1.png", "korumba-2.png"}));
}

TEST_F(ScreenPrintE2eTest, CtrlPOnTheTitleScreenWritesItsTextAndTellsOverItsLastRow) {
  Start(80, 25);
  const std::vector<std::string> title = session().SettledRows();
  const std::string colours = session().ScreenWithEscapes();
  // The digit and Ctrl-P come in one read, as they do from a fast typist or a loaded machine:
  // the print still shows the digit typed before it.
  session().SendBytes("3\x10");
  std::istringstream text(WaitForContents("korumba-1.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], std::string(80, '='));
  EXPECT_EQ(lines[2], std::string(34, ' ') + "K O R U M B A");
  EXPECT_EQ(lines[6], "             Diagramas solares de proyección rectangular y ortográfica");
  EXPECT_EQ(lines[19], latitudePromptRow + " 3");
  ASSERT_TRUE(session().WaitForText("Pantalla guardada en korumba-1.txt")) << Dump();
  EXPECT_EQ(RowOf("Pantalla guardada en korumba-1.txt"), 24);
  // Ctrl-P was no key: the line reads on as if it had not been pressed, and the screen is back
  // as it was once the notice has gone.
  session().Press("BSpace");
  ASSERT_TRUE(WaitForScreen(title)) << "a key takes the notice away\n" << Dump();
  EXPECT_EQ(session().ScreenWithEscapes(), colours);
  session().Press("C-p");
  ASSERT_TRUE(session().WaitForText("Pantalla guardada en korumba-2.txt")) << Dump();
  ASSERT_TRUE(WaitForScreen(title)) << Dump();
  EXPECT_EQ(session().ScreenWithEscapes(), colours);
  ShowFirstChart();
  session().Press("C-c");
  ExpectEndedWith("130");
}

TEST_F(ScreenPrintE2eTest, AFolderThatIsGoneGetsTheMessageAndTheProgramGoesOn) {
  // The folder goes while the program is in it; the shell that ran it then writes no "after"
  // there.
  Start(80, 25, "mkdir gone; cd gone;");
  ASSERT_TRUE(std::filesystem::remove(PathOf("gone")));
  const std::string reason = ": no existe el archivo o la carpeta";
  session().Press("C-p");
  ASSERT_TRUE(session().WaitForText("no se pudo escribir korumba-1.txt" + reason)) << Dump();
  EXPECT_EQ(RowOf("no se pudo escribir"), 24);
  ShowFirstChart();
  session().Press("C-p");
  ASSERT_TRUE(session().WaitForText("no se pudo escribir korumba-1.png" + reason)) << Dump();
  EXPECT_EQ(RowOf("no se pudo escribir"), 24);
  session().Type("x");
  session().Type("y");
  ASSERT_TRUE(session().WaitForText("Desea realizar")) << Dump();
  Answer("n");
  EXPECT_TRUE(session().WaitForText("salida=0")) << Dump();
}

TEST_F(ScreenPrintE2eTest, ForcedPixelsInTmuxNeitherHangNorBreakAndTellOnTheLastRow) {
  // tmux shows neither sixel nor kitty images, but the program must go through all the same.
  for (const std::string method : {"sixel", "kitty"}) {
    SCOPED_TRACE(method);
    Start(80, 25, "KORUMBA_GRAPHICS=" + method);
    Answer("34,5");
    ASSERT_TRUE(WaitForBlankScreen()) << Dump();
    session().Press("C-p");
    ASSERT_TRUE(session().WaitForText("Gráfico guardado en korumba-1.png")) << Dump();
    EXPECT_EQ(RowOf("Gráfico guardado en korumba-1.png"), 24);
    EXPECT_EQ(DecodePng(WaitForContents("korumba-1.png")).pixels,
              ChartPixels(Chart::orthographic, 34.5f));
    // The notice goes, and the chart still waits for its key.
    ASSERT_TRUE(WaitForScreen(std::vector<std::string>(25))) << Dump();
    session().Type("x");
    session().Type("y");
    ASSERT_TRUE(session().WaitForText("Desea realizar")) << Dump();
    Answer("n");
    ExpectEndedWith("0");
  }
}

TEST_F(ScreenPrintE2eTest, ATerminalThatIsAskedAnswersWithoutTypingIntoTheDialogue) {
  // Without tmux's variables the program asks; tmux answers the device attributes (no sixel)
  // and ignores kitty's query: braille, and no answer reaches the latitude line.
  Start(80, 25, "env -u TMUX TERM=xterm-256color");
  EXPECT_EQ(session().Rows().at(19), latitudePromptRow);
  ShowFirstChart();
  session().Press("C-c");
  ExpectEndedWith("130");
}

TEST(GraphicsSettingE2eTest, ABadKorumbaGraphicsIsOneLineOnStandardErrorAndStatus2) {
  TmuxSession session(
      80, 25,
      "KORUMBA_GRAPHICS=png " + KorumbaCommand() + " 2> error; echo \"salida=$?\"; exec sleep 600");
  ASSERT_TRUE(session.WaitForText("salida=2"));
  EXPECT_EQ(ReadFileText(session.folder() + "/error"),
            "korumba: KORUMBA_GRAPHICS=png no es válido: los valores posibles son kitty, sixel y "
            "braille\n");
}

}  // namespace
}  // namespace korumba
