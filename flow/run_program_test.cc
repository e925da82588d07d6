/*
 * Plays whole sessions of RunProgram against a FakeTerminal fed with a script of keys. A hook that
 * runs at each read sees the screen as the user would while waiting, and the tests compare those
 * moments with expected text, colors, cursor positions and separately drawn charts. A script needs
 * the latitude and Return, one key per chart, then the answer and Return. One that stops sooner
 * ends in an Interruption.
 */
#include "flow/run_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/fault.h"
#include "display/display.h"
#include "tests/support/chart_screen.h"
#include "tests/support/fake_terminal.h"

namespace korumba {
namespace {

// What the user sees at one wait for a key.
struct Snapshot {
  // Copies, not references: the Display belongs to RunProgram and is gone once it returns, before
  // a test looks at it.
  ScreenMode mode;
  std::vector<std::string> rows;  // rows 1 to 25 as text
  // Falls among the full stops of the latitude prompt, so it shows the colors of the title screen.
  ConsoleCell cell2024;           // row 20, column 24
  // Holds the first letter of the closing question.
  ConsoleCell cell2424;           // row 24, column 24
  std::vector<std::uint8_t> pixels;
  int cursorRow;
  int cursorColumn;
};

class RunProgramTest : public ::testing::Test {
 protected:
  RunProgramTest() {
    // The hook runs before the key is taken, so a snapshot shows the effect of the earlier keys
    // only.
    terminal_.OnRead([this](const Display& display) {
      Snapshot s{display.mode(),
                 {},
                 display.console().CellAt(20, 24),
                 display.console().CellAt(24, 24),
                 display.graphics().pixels(),
                 display.console().cursorRow(),
                 display.console().cursorColumn()};
      for (int row = 1; row <= consoleRows; ++row) s.rows.push_back(display.console().RowText(row));
      snapshots_.push_back(std::move(s));
    });
  }

  // Runs the program on the keys typed; returns its exit status.
  int Run(const std::string& keys) {
    terminal_.TypeKeys(keys);
    return RunProgram(terminal_);
  }

  // The snapshot taken at the read of key number index (0-based) of the script.
  const Snapshot& AtKey(size_t index) { return snapshots_.at(index); }

  // The chart drawn without the dialogue, as the picture to expect from a pass at the same
  // latitude.
  static std::vector<std::uint8_t> ChartPixels(float latitude, Chart chart) {
    return DrawChart(chart, latitude).graphics().pixels();
  }

  FakeTerminal terminal_;
  std::vector<Snapshot> snapshots_;
};

TEST_F(RunProgramTest, TitleScreenStandsOnRows1To17InBrightWhiteOnBlue) {
  Run("0\rxyn\r");
  const Snapshot& title = AtKey(0);
  const std::string rule(80, '=');
  // One entry per row from row 1. A line of 80 characters is followed by a blank row, because the
  // cursor has already wrapped when the line break comes.
  const std::vector<std::string> expected = {
      rule,
      "",
      std::string(34, ' ') + "K O R U M B A",
      rule,
      "",
      "",
      "             Diagramas solares de proyección rectangular y ortográfica",
      std::string(20, ' ') + "Creado por el equipo de KORUMBA, 22/12/26",
      std::string(17, ' ') + "Revisado por el equipo de KORUMBA, 22/12/26",
      std::string(80, '.'),
      "",
      "",
      "NOTA: 1. para imprimir los gráficos cargar previamente GRAPHICS.COM,",
      "         luego arrancar KORUMBA y cuando se dibujen las cartas",
      "         solares en pantalla oprimir PrintScreen.",
      "      2. latitud positiva para el hemisferio sur (Ej: Tarvelia 34.5)",
      rule,
      "",
      "",
      "LATITUD " + std::string(50, '.') + ":? ",
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    std::string row = title.rows[i];
    // On a blank row find_last_not_of returns npos, and npos + 1 is 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    std::string want = expected[i];
    want.erase(want.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, want) << "row " << i + 1;
  }
  EXPECT_EQ(title.cursorRow, 20);
  // The prompt takes 8 + 50 + 1 columns and "? " two more, so typing starts in column 62.
  EXPECT_EQ(title.cursorColumn, 62);
  EXPECT_EQ(title.cell2024.foreground, 15);
  EXPECT_EQ(title.cell2024.background, 1);
  EXPECT_EQ(title.mode, ScreenMode::text);
}

TEST_F(RunProgramTest, PassShowsBothChartsThenAsksOnRow24InGreyOnBlack) {
  ASSERT_EQ(Run("34,5\rxyn\r"), 0);
  const Snapshot& polar = AtKey(5);
  const Snapshot& rectangular = AtKey(6);
  const Snapshot& question = AtKey(7);
  EXPECT_EQ(polar.mode, ScreenMode::graphics);
  EXPECT_EQ(polar.pixels, ChartPixels(34.5f, Chart::orthographic));
  EXPECT_EQ(rectangular.mode, ScreenMode::graphics);
  EXPECT_EQ(rectangular.pixels, ChartPixels(34.5f, Chart::rectangular));
  EXPECT_EQ(question.mode, ScreenMode::text);
  EXPECT_EQ(question.rows[23],
            std::string(23, ' ') + "Desea realizar otro gráfico S/N: ? " + std::string(22, ' '));
  EXPECT_EQ(question.cell2424.foreground, 7);
  EXPECT_EQ(question.cell2424.background, 0);
  // The question has 33 characters from column 24, then "? ": 24 + 33 + 2 = 59.
  EXPECT_EQ(question.cursorColumn, 59);
  EXPECT_TRUE(terminal_.ended());
  EXPECT_EQ(terminal_.lastLine(), "");
}

TEST_F(RunProgramTest, OnlyExactlySOrLowercaseSStartsAnotherPass) {
  struct Case {
    std::string answer;
    bool another;
  };
  const Case cases[] = {{"S", true},   {"s", true},  {" s", true}, {"s ", false},
                        {"Si", false}, {"n", false}, {"N", false}, {"", false}};
  for (const Case& c : cases) {
    FakeTerminal terminal;
    int titles = 0;
    terminal.OnRead([&titles](const Display& display) {
      // The cursor stands in column 62 only before the first character of the latitude is typed,
      // so each title screen counts once.
      if (display.console().RowText(3).find("K O R U M B A") != std::string::npos &&
          display.console().cursorRow() == 20 && display.console().cursorColumn() == 62) {
        ++titles;
      }
    });
    // After the second title screen the script runs out, as a terminal that goes away.
    terminal.TypeKeys("0\rxy" + c.answer + "\r");
    if (c.another) {
      EXPECT_THROW(RunProgram(terminal), Interruption) << "answer \"" << c.answer << "\"";
      EXPECT_EQ(titles, 2) << "answer \"" << c.answer << "\"";
    } else {
      EXPECT_EQ(RunProgram(terminal), 0) << "answer \"" << c.answer << "\"";
      EXPECT_EQ(titles, 1) << "answer \"" << c.answer << "\"";
      EXPECT_TRUE(terminal.ended());
    }
  }
}

TEST_F(RunProgramTest, RefusedLatitudeIsExplainedAndAskedAgainOnTheSameRow) {
  ASSERT_EQ(Run("abc\r-34.5\rxyn\r"), 0);
  const Snapshot& second = AtKey(4);  // the read of the first key of the second try
  std::string row20 = second.rows[19];
  // The 19 blanks show that the refused "abc" has been wiped.
  EXPECT_EQ(row20, "LATITUD " + std::string(50, '.') + ":? " + std::string(19, ' '));
  const std::string message = "Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)";
  EXPECT_EQ(second.rows[20].substr(0, message.size()), message);
  // Sizes and positions here are both in bytes, so the two-byte accented letters do not shift the
  // search.
  EXPECT_EQ(second.rows[20].find_first_not_of(' ', message.size()), std::string::npos);
  EXPECT_EQ(second.cursorRow, 20);
  // "abc" and Return are keys 0 to 3, "-34.5" and Return 4 to 9, so key 10 is the wait on the
  // first chart.
  EXPECT_EQ(AtKey(10).pixels, ChartPixels(-34.5f, Chart::orthographic));
}

TEST_F(RunProgramTest, FaultEndsTheProgramWithTheReportLeftInTheShell) {
  FakeTerminal terminal;
  terminal.TypeKeys("34.5\rx");
  int reads = 0;
  // A fault met while the first chart is on the screen.
  terminal.OnRead([&reads](const Display&) {
    // Reads 1 to 5 take "34.5" and Return. The sixth is the wait on the chart.
    if (++reads == 6) RaiseFault(overflowError);
  });
  EXPECT_EQ(RunProgram(terminal), 1);
  EXPECT_TRUE(terminal.ended());
  // A match at position 0 means that the report starts with this text; what follows it is left
  // open.
  EXPECT_EQ(terminal.lastLine().rfind("Error 6  at pgm-ctr: ", 0), 0u) << terminal.lastLine();
}

TEST_F(RunProgramTest, LostTerminalEndsTheProgramThroughAnInterruption) {
  try {
    // The keys run out before Return, while the latitude is still being typed.
    Run("34");
    FAIL() << "expected an interruption";
  } catch (const Interruption& interruption) {
    EXPECT_EQ(interruption.signalNumber, SIGHUP);
  }
}

}  // namespace
}  // namespace korumba
