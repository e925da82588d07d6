/*
 * Conducts the parts of a pass in which the program talks to the user, on the text console of a
 * Display and with keys read through a LineEditor. The title comes first, since its colors and its
 * last cursor position carry over to the latitude prompt. The latitude typed there becomes the
 * PassValues from which the table is computed, and the closing question decides whether another
 * pass follows.
 */
#include "flow/dialogue.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "flow/latitude.h"

namespace korumba {
namespace {

const std::string ruleLine(consoleColumns, '=');
const std::string dottedLine(consoleColumns, '.');

// The prompt: "LATITUD", one blank, 50 full stops and a colon.
const std::string latitudePrompt = "LATITUD " + std::string(50, '.') + ":";

constexpr std::string_view closingQuestion = "Desea realizar otro gráfico S/N: ";
constexpr int closingRow = 24;
constexpr int closingColumn = 24;

// Four of the 14 lines fill the whole width, and each of those takes a second, blank row when
// printed with PrintLine. The title thus uses 18 rows and leaves the cursor on row 19.
std::array<std::string, 14> TitleLines() {
  return {
      ruleLine,
      std::string(34, ' ') + "K O R U M B A" + std::string(5, ' '),
      ruleLine,
      "",
      "             Diagramas solares de proyección rectangular y ortográfica",
      std::string(20, ' ') + "Creado por el equipo de KORUMBA, 22/12/26",
      std::string(17, ' ') + "Revisado por el equipo de KORUMBA, 22/12/26",
      dottedLine,
      "",
      "NOTA: 1. para imprimir los gráficos cargar previamente GRAPHICS.COM,",
      "         luego arrancar KORUMBA y cuando se dibujen las cartas  ",
      "         solares en pantalla oprimir PrintScreen.                   ",
      "      2. latitud positiva para el hemisferio sur (Ej: Tarvelia 34.5)",
      ruleLine,
  };
}

// Blanks what a refused answer left from the prompt on, without scrolling, then writes the
// reason on the row under the prompt and puts the cursor back for the next try.
void RefuseLatitude(TextConsole& console, int promptRow, size_t usedCells) {
  // One cell short of the end of the scrolling rows, since filling the last one could scroll the
  // prompt away from promptRow.
  const size_t cellsToEnd = (lastScrollingRow - promptRow + 1) * consoleColumns - 1;
  console.MoveCursor(promptRow, 1);
  console.PrintText(std::string(std::min(usedCells, cellsToEnd), ' '));
  console.MoveCursor(promptRow + 1, 1);
  console.PrintText(invalidLatitudeMessage);
  console.MoveCursor(promptRow, 1);
}

}  // namespace

void ShowTitleScreen(Display& display) {
  TextConsole& console = display.console();
  console.SetColors(brightWhite, blue, blue);
  display.ClearScreen();
  console.HideKeyLine();
  for (const std::string& line : TitleLines()) console.PrintLine(line);
}

PassValues ReadLatitude(Display& display, LineEditor& lineEditor) {
  TextConsole& console = display.console();
  console.PrintLine();
  // Row 20 after the title screen. It is kept because every refused try returns to it.
  const int promptRow = console.cursorRow();
  for (;;) {
    const std::string line = lineEditor.InputLine(latitudePrompt);
    // Tests whether there is a latitude, not its value, so 0 is accepted.
    if (std::optional<float> latitude = ParseLatitude(line)) {
      display.ClearScreen();
      return MakePassValues(*latitude);
    }
    // The 2 is for the "? " that InputLine adds to the prompt. After "abc", 59 + 2 + 3 = 64 cells
    // are blanked.
    RefuseLatitude(console, promptRow, latitudePrompt.size() + 2 + line.size());
  }
}

void ComputeTableShowingProgress(const PassValues& values, SunPathTable& table,
                                 TextConsole& console) {
  ComputeSunPathTable(values, table, [&](const SunDay& day) {
    // Both PrintUsing calls leave the line open, so the day and its declination share a row until
    // PrintLine ends it.
    console.PrintUsing("CALCULO DEL DIA  N° ###.#  ", day.dayNumber);
    // The declination in degrees is only shown, not stored.
    console.PrintUsing("(DECL = ###.#)", double{values.radToDeg} * day.declination);
    console.PrintLine();
  });
}

void WaitForKey(LineEditor& lineEditor) { lineEditor.ReadKey(); }

bool AskForAnother(Display& display, LineEditor& lineEditor) {
  display.ClearScreen();
  display.SetTextMode();
  TextConsole& console = display.console();
  console.MoveCursor(closingRow, closingColumn);
  console.PrintText(closingQuestion);
  // InputText adds its "? " after the question. It drops blanks before the answer but not after
  // it, so " s" means yes and "s " does not.
  const std::string answer = lineEditor.InputText("");
  return answer == "S" || answer == "s";
}

}  // namespace korumba
