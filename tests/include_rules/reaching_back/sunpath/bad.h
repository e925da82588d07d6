// The computation reaching up into the display.
#include "base/arithmetic.h"
#include "display/text_console.h"
