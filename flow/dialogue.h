// The dialogue of a pass: the title screen, the latitude, the waits and the closing question.
#ifndef KORUMBA_FLOW_DIALOGUE_H_
#define KORUMBA_FLOW_DIALOGUE_H_

#include "display/display.h"
#include "display/line_editor.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// Sets bright white on blue, clears the screen, hides the key line and prints the 14 title
// lines, which stand on rows 1 to 17.
void ShowTitleScreen(Display& display);

// Asks for the latitude on row 20 until a valid one is typed, saying under the prompt why a line
// was refused; then clears the screen and returns the values of the pass. Throws Interruption.
PassValues ReadLatitude(Display& display, LineEditor& lineEditor);

// Computes table for values and prints one progress line per day on console, from the cursor
// on: "CALCULO DEL DIA  N° 171.0  (DECL =  23.4)", the day of the year and the declination in
// degrees.
void ComputeTableShowingProgress(const PassValues& values, SunPathTable& table,
                                 TextConsole& console);

// Returns once a key has been pressed (at once if one is waiting); the key is dropped.
void WaitForKey(LineEditor& lineEditor);

// Clears the screen, returns to the text screen and asks "Desea realizar otro gráfico S/N: " on
// row 24 from column 24. True when the answer is exactly "S" or "s".
bool AskForAnother(Display& display, LineEditor& lineEditor);

}  // namespace korumba

#endif  // KORUMBA_FLOW_DIALOGUE_H_
