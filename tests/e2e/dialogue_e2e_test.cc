// The built program in tmux: what the user sees and types, and the terminal it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_fixture.h"

namespace korumba {
namespace {

using DialogueE2eTest = ProgramTest;

// Rows count from 0 here, so the row 20 of the test's name is rows[19].
TEST_F(DialogueE2eTest, TitleScreenInBrightWhiteOnBlueWithThePromptOnRow20) {
  Start(80, 25);
  const std::vector<std::string> rows = session().Rows();
  // An ASSERT, as it must stop the test: with fewer than 20 rows, rows[19] below would read past
  // the end.
  ASSERT_GE(rows.size(), 20u);
  EXPECT_EQ(rows[0], std::string(80, '='));
  // The title is 13 characters wide, so 34 blanks before it leave 33 after it in 80 columns.
  EXPECT_EQ(rows[2], std::string(34, ' ') + "K O R U M B A");
  EXPECT_EQ(rows[6], "             Diagramas solares de proyección rectangular y ortográfica");
  EXPECT_EQ(rows[15], "      2. latitud positiva para el hemisferio sur (Ej: Tarvelia 34.5)");
  EXPECT_EQ(rows[16], std::string(80, '='));
  EXPECT_EQ(rows[19], latitudePromptRow);
  const std::string screen = session().ScreenWithEscapes();
  // rfind from position 0 can match only there, so this tests that the screen begins with the two
  // colours and the first row.
  EXPECT_EQ(screen.rfind("\x1b[97m\x1b[44m" + std::string(80, '='), 0), 0u) << screen.substr(0, 40);
}

TEST_F(DialogueE2eTest, FitsWindowsOf80x24And120x40) {
  for (auto [columns, rows] : {std::pair{80, 24}, std::pair{120, 40}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    Start(columns, rows);
    const int title = RowOf("K O R U M B A");
    const int prompt = RowOf(latitudePromptRow);
    ASSERT_GE(title, 0) << Dump();
    // The distance between rows 2 and 19, which holds wherever the frame starts in the window. A
    // missing prompt gives -1 and fails here too.
    EXPECT_EQ(prompt - title, 17) << Dump();
  }
}

TEST(SmallWindowE2eTest, AsksForALargerWindowAndGoesOnOnceItIsLargeEnough) {
  TmuxSession session(60, 20, KorumbaCommand() + "; exec sleep 600");
  ASSERT_TRUE(session.WaitForText("La ventana es demasiado peque"));
  // Still one row short of 80x24. The new size in the text shows that the message itself was
  // redrawn.
  session.Resize(80, 23);
  ASSERT_TRUE(session.WaitForText("80x23)"));
  session.Resize(80, 24);
  ASSERT_TRUE(session.WaitForText(latitudePromptRow));
  EXPECT_EQ(session.Rows()[2], std::string(34, ' ') + "K O R U M B A");
}

TEST(DumbTerminalE2eTest, IsRefusedWithOneLineOnStandardErrorAndStatus2BeforeAnythingIsSent) {
  struct Case {
    std::string environment;
    std::string reason;
  };
  const Case cases[] = {
      {"TERM=dumb", "TERM=dumb"},
      {"TERM=", "TERM no está definida"},
      {"env -u TERM", "TERM no está definida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    // The status is kept in s at once, since the next stty would replace $?. Standard error goes
    // to a file, so the screen shows only what reached standard output, and salida= appears once
    // both stty files are written.
    TmuxSession session(80, 25,
                        "stty -a > before; echo antes; " + c.environment + " " + KorumbaCommand() +
                            " 2> error; s=$?; stty -a > after; echo \"salida=$s\"; exec sleep 600");
    ASSERT_TRUE(session.WaitForText("salida="));
    // Neither a screen nor a query: the shell's lines stand as they were, one under the other.
    const std::vector<std::string> rows = session.Rows();
    EXPECT_EQ(rows.at(0), "antes");
    EXPECT_EQ(rows.at(1), "salida=2");
    EXPECT_EQ(ReadFileText(session.folder() + "/error"),
              "korumba: la terminal no puede mostrar el diálogo (" + c.reason +
                  "); para escribir los diagramas en archivos, use --latitude GRADOS --output "
                  "CARPETA\n");
    EXPECT_EQ(ReadFileText(session.folder() + "/after"),
              ReadFileText(session.folder() + "/before"));
  }
}

TEST_F(DialogueE2eTest, RefusedLatitudeIsAskedAgainThenAWholePassRunsAndEnds) {
  Start(80, 25);
  Answer("abc");
  ASSERT_TRUE(session().WaitForText("Latitud no válida")) << Dump();
  EXPECT_EQ(RowOf("Latitud no válida"), 20);
  EXPECT_EQ(RowOf(latitudePromptRow), 19);
  Answer("34,5");
  // The charts show as braille in tmux.
  ASSERT_TRUE(session().WaitForBraille()) << Dump();
  session().Type("x");
  session().Type("y");
  ASSERT_TRUE(session().WaitForText("Desea realizar otro gráfico S/N: ?")) << Dump();
  EXPECT_EQ(RowOf("Desea realizar"), 23);
  // The question is 34 characters wide, so centring it in 80 columns leaves 23 before it.
  EXPECT_EQ(session().Rows()[23].find("Desea"), 23u);
  const std::string screen = session().ScreenWithEscapes();
  EXPECT_EQ(screen.rfind("\x1b[37m\x1b[40m", 0), 0u) << "grey on black";
  EXPECT_EQ(screen.find("\x1b[44m"), std::string::npos) << "no blue left";
  Answer("n");
  ExpectEndedWith("0");
  EXPECT_EQ(RowOf("K O R U M B A"), -1) << "the shell's screen is back";
}

TEST_F(DialogueE2eTest, AnswerSStartsAnotherPass) {
  Start(80, 25);
  Answer("-34.5");
  // Sent without waiting for a chart: keys that come early are held, and frames are put off until
  // they have been taken.
  session().Type("x");
  session().Type("y");
  ASSERT_TRUE(session().WaitForText("Desea realizar")) << Dump();
  Answer("s");
  ASSERT_TRUE(session().WaitForText(latitudePromptRow)) << Dump();
  EXPECT_EQ(RowOf("K O R U M B A"), 2);
  // Raw mode turns off signals from keys, so Ctrl-C arrives as a byte that the input loop turns
  // into an Interruption. 130 is 128 plus 2, the number of SIGINT.
  session().Press("C-c");
  ExpectEndedWith("130");
}

TEST_F(DialogueE2eTest, CtrlCEndsCleanly) {
  Start(80, 25);
  // Leaves an answer half typed, so that Ctrl-C comes in the middle of a line.
  session().Type("12");
  session().Press("C-c");
  ExpectEndedWith("130");
}

}  // namespace
}  // namespace korumba
