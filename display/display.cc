/*
 * Routes a clear to the screen in use; a mode switch resets only the screen it turns to.
 */
#include "display/display.h"

namespace korumba {

void Display::ClearScreen() {
  if (mode_ == ScreenMode::text) {
    console_.Clear();
  } else {
    graphics_.Clear();
  }
}

void Display::SetGraphicsMode() {
  mode_ = ScreenMode::graphics;
  graphics_.Reset();
}

void Display::SetTextMode() {
  mode_ = ScreenMode::text;
  console_.Reset();
}

}  // namespace korumba
