// The skyline of the README's example, docs/horizonte-ejemplo.csv: a courtyard at 34.5° S with a
// building to the east and a hill to the west.
#ifndef KORUMBA_TESTS_SUPPORT_EXAMPLE_SKYLINE_H_
#define KORUMBA_TESTS_SUPPORT_EXAMPLE_SKYLINE_H_

#include "sunpath/skyline.h"

namespace korumba {

Skyline ExampleSkyline();

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_EXAMPLE_SKYLINE_H_
