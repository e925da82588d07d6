// The screen print: what Ctrl-P writes, as the PC's PrintScreen key printed the screen shown.
// The graphics screen goes to a PNG file with its exact 640x480 pixels, the text screen to a
// UTF-8 text file, each under a new numbered name (korumba-1.png, korumba-2.txt, ...).
#ifndef KORUMBA_OUTPUT_SCREEN_PRINT_H_
#define KORUMBA_OUTPUT_SCREEN_PRINT_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "display/display.h"

namespace korumba {

// The contents of a screen print and the extension of its file.
struct ScreenPrint {
  std::string_view extension;  // "png" or "txt"
  std::string bytes;
};

// The print of the screen that display shows: the graphics screen as a PNG (see EncodePng), or
// the console's 25 rows as UTF-8 text, each without its trailing blanks and ended by "\n".
// Throws SystemError only if memory runs out for the PNG.
ScreenPrint MakeScreenPrint(const Display& display);

// The screen prints of one run into one folder ("" for the current folder), each under the first
// free name korumba-N.png or korumba-N.txt.
class ScreenPrinter {
 public:
  explicit ScreenPrinter(std::string folder) : folder_(std::move(folder)) {}

  // Writes the print of display and returns what to tell the user: "Gráfico guardado en
  // korumba-1.png", "Pantalla guardada en korumba-1.txt", or the Spanish reason it was not
  // written ("no se pudo escribir korumba-1.png: ..."). A print the same as the last one
  // written, whose file is still there, is not written again: "Gráfico ya guardado en
  // korumba-1.png". A PNG encoder that fails is told the same way. Never throws.
  std::string Print(const Display& display);

 private:
  std::string folder_;
  // The screen of the last print written and where it went; none before the first.
  std::optional<Display> last_;
  std::string lastPath_;
};

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_SCREEN_PRINT_H_
