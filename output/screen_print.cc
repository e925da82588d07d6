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

namespace {

// Whether the prints of two displays are the same: the same pixels, or the same text.
bool ShowsTheSame(const Display& one, const Display& other) {
  if (one.mode() != other.mode()) return false;
  if (one.mode() == ScreenMode::graphics) return one.graphics().bits() == other.graphics().bits();
  for (int row = 1; row <= consoleRows; ++row) {
    if (one.console().RowText(row) != other.console().RowText(row)) return false;
  }
  return true;
}

}  // namespace

std::string ScreenPrinter::Print(const Display& display) {
  // A screen printed again, as a held key or a paste of Ctrl-P gives it: one file is enough.
  // Telling it by the pixels costs far less than the PNG.
  std::error_code error;
  if (last_ && ShowsTheSame(*last_, display) && std::filesystem::exists(lastPath_, error)) {
    const bool chart = display.mode() == ScreenMode::graphics;
    return (chart ? "Gráfico ya guardado en " : "Pantalla ya guardada en ") + lastPath_;
  }
  ScreenPrint print;
  try {
    print = MakeScreenPrint(display);
  } catch (const SystemError& error) {
    // Only the PNG encoder fails this way (out of memory); the program goes on without a print.
    return error.what();
  }
  const bool chart = print.extension == "png";
  const Result<std::string> saved =
      SaveNumberedFile(folder_, "korumba", print.extension, print.bytes);
  if (!saved) return saved.error();
  last_ = display;
  lastPath_ = *saved;
  return (chart ? "Gráfico guardado en " : "Pantalla guardada en ") + *saved;
}

}  // namespace korumba
