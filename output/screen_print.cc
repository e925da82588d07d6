#include "output/screen_print.h"

#include <filesystem>
#include <system_error>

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

std::string ScreenPrinter::Print(const Display& display) {
  const ScreenPrint print = MakeScreenPrint(display);
  const bool chart = print.extension == "png";
  // A screen printed again, as a held key or a paste of Ctrl-P gives it: one file is enough.
  std::error_code error;
  if (!lastBytes_.empty() && print.bytes == lastBytes_ &&
      std::filesystem::exists(lastPath_, error)) {
    return (chart ? "Gráfico ya guardado en " : "Pantalla ya guardada en ") + lastPath_;
  }
  const SavedFile saved = SaveNumberedFile(folder_, "korumba", print.extension, print.bytes);
  if (!saved.error.empty()) return saved.error;
  lastBytes_ = print.bytes;
  lastPath_ = saved.path;
  return (chart ? "Gráfico guardado en " : "Pantalla guardada en ") + saved.path;
}

}  // namespace korumba
