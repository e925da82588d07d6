#include "output/screen_print.h"

#include <filesystem>
#include <system_error>

#include "base/system_error.h"
#include "image/png_image.h"
#include "output/file_output.h"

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
  ScreenPrint print;
  try {
    print = MakeScreenPrint(display);
  } catch (const SystemError& error) {
    // Only the PNG encoder fails this way (out of memory); the program goes on without a print.
    return error.what();
  }
  const bool chart = print.extension == "png";
  // A screen printed again, as a held key or a paste of Ctrl-P gives it: one file is enough.
  std::error_code error;
  if (!lastBytes_.empty() && print.bytes == lastBytes_ &&
      std::filesystem::exists(lastPath_, error)) {
    return (chart ? "Gráfico ya guardado en " : "Pantalla ya guardada en ") + lastPath_;
  }
  const Result<std::string> saved =
      SaveNumberedFile(folder_, "korumba", print.extension, print.bytes);
  if (!saved) return saved.error();
  lastBytes_ = print.bytes;
  lastPath_ = *saved;
  return (chart ? "Gráfico guardado en " : "Pantalla guardada en ") + *saved;
}

}  // namespace korumba
