// The checks of the fuzz targets. A check that fails aborts, which libFuzzer reports as a crash,
// saving the input that made it.
#ifndef KORUMBA_FUZZ_FUZZ_CHECKS_H_
#define KORUMBA_FUZZ_FUZZ_CHECKS_H_

#include <cstdlib>

#include "display/text_console.h"

namespace korumba {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

// The console's cursor is on one of its cells, whatever was written.
inline void CheckCursorOnScreen(const TextConsole& console) {
  Check(console.cursorRow() >= 1 && console.cursorRow() <= consoleRows);
  Check(console.cursorColumn() >= 1 && console.cursorColumn() <= consoleColumns);
}

}  // namespace korumba

#endif  // KORUMBA_FUZZ_FUZZ_CHECKS_H_
