#include "output/screen_print.h"

#include "output/file_output.h"
#include "image/png_image.h"

namespace korumba {

ScreenPrint MakeScreenPrint(const Display& display) {
  if (display.mode() == ScreenMode::graphics) return {"png", EncodePng(display.graphics())};
  std::string text;
  for (int row = 1; row <= consoleRows; ++row) {
    const std::string line = display.console().RowText(row);
    // npos + 1 is 0: a blank row becomes an empty line.
    text.append(line, 0, line.find_last_not_of(' ') + 1);
    text += '\n';
  }
  return {"txt", text};
}

std::string SaveScreenPrint(const Display& display, const std::string& folder) {
  const ScreenPrint print = MakeScreenPrint(display);
  const SavedFile saved = SaveNumberedFile(folder, "korumba", print.extension, print.bytes);
  if (!saved.error.empty()) return saved.error;
  const bool chart = display.mode() == ScreenMode::graphics;
  return (chart ? "Gráfico guardado en " : "Pantalla guardada en ") + saved.path;
}

}  // namespace korumba
