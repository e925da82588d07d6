// The program as the user meets it: passes of the dialogue, each with its table and two charts.
#ifndef KORUMBA_FLOW_RUN_PROGRAM_H_
#define KORUMBA_FLOW_RUN_PROGRAM_H_

#include "display/terminal.h"

namespace korumba {

// Runs passes on terminal until the user declines another, then clears the screen and ends the
// program. A fault ends it with the error report, which the terminal leaves in the shell.
// Returns the exit status: 0, or 1 after a fault. An Interruption passes through.
int RunProgram(Terminal& terminal);

}  // namespace korumba

#endif  // KORUMBA_FLOW_RUN_PROGRAM_H_
