#include "flow/run_program.h"

#include "base/fault.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "flow/dialogue.h"
#include "sunpath/sun_path_table.h"

namespace korumba {
namespace {

// One pass: the title and the latitude, the table, then each chart on a cleared graphics screen
// until a key is pressed.
void RunPass(Display& display, LineEditor& lineEditor, SunPathTable& table) {
  ShowTitleScreen(display);
  const PassValues values = ReadLatitude(display, lineEditor);
  ComputeTableShowingProgress(values, table, display.console());
  for (const auto drawChart : {DrawOrthographicDiagram, DrawRectangularDiagram}) {
    display.SetGraphicsMode();
    display.ClearScreen();
    drawChart(table, values, display.graphics());
    WaitForKey(lineEditor);
  }
}

// The error report: after a new line, in white on black. The terminal then leaves it in the
// shell, where it stays readable after the screen is given back.
int ReportFault(Display& display, LineEditor& lineEditor, const Fault& fault) {
  TextConsole& console = display.console();
  const std::string report = FaultReportText(fault);
  console.PrintLine();
  console.SetColors(white, black, black);
  console.PrintLine(report);
  lineEditor.EndProgram(report);
  return 1;
}

}  // namespace

int RunProgram(Terminal& terminal) {
  Display display;
  SunPathTable table;
  LineEditor lineEditor(display, terminal);
  try {
    do {
      RunPass(display, lineEditor, table);
    } while (AskForAnother(display, lineEditor));
    display.ClearScreen();
    lineEditor.EndProgram();
    return 0;
  } catch (const Fault& fault) {
    return ReportFault(display, lineEditor, fault);
  }
}

}  // namespace korumba
