/*
 * Builds a fixed skyline from pairs of bearing and altitude: 35 from 60 to 120, 12 at 275.
 */
#include "tests/support/example_skyline.h"

namespace korumba {

Skyline ExampleSkyline() {
  return Skyline({{0, 2},
                  {55, 2},
                  {60, 35},
                  {120, 35},
                  {125, 2},
                  {220, 2},
                  {250, 8},
                  {275, 12},
                  {300, 8},
                  {330, 2}});
}

}  // namespace korumba
