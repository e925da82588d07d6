// A test may include what it needs.
#include "display/text_console.h"
