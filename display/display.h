// The PC's display as the program sees it: the text console, the graphics screen, and which of
// the two is shown. A plain model: a Terminal shows it; the charts draw on it without one.
#ifndef KORUMBA_DISPLAY_DISPLAY_H_
#define KORUMBA_DISPLAY_DISPLAY_H_

#include "display/graphics_screen.h"
#include "display/text_console.h"

namespace korumba {

enum class ScreenMode { text, graphics };

class Display {
 public:
  TextConsole& console() { return console_; }
  const TextConsole& console() const { return console_; }
  GraphicsScreen& graphics() { return graphics_; }
  const GraphicsScreen& graphics() const { return graphics_; }
  ScreenMode mode() const { return mode_; }

  // On the text screen, clears the console; on the graphics screen, sets every pixel to 0.
  void ClearScreen();
  // Switches to the graphics screen: all pixels 0, no world window.
  void SetGraphicsMode();
  // Switches to the 80x25 text screen: cleared in white on black, border black, cursor home.
  void SetTextMode();

 private:
  TextConsole console_;
  GraphicsScreen graphics_;
  ScreenMode mode_ = ScreenMode::text;
};

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_DISPLAY_H_
