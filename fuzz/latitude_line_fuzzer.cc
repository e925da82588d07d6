// Any sequence of keys through the line editor, then the latitude rule: the line kept is at most
// 255 printable characters, and a latitude that the rule lets through is a finite number from
// -90 to 90.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/display.h"
#include "display/line_editor.h"
#include "flow/latitude.h"
#include "fuzz/fuzz_checks.h"
#include "tests/support/fake_terminal.h"

namespace korumba {
namespace {

// Each byte is a key, as the terminal delivers them: a zero byte takes the next byte as the scan
// code of an extended key, and a UTF-8 lead byte takes the next byte with it, so that arrows,
// Delete and "ñ" come up as often as letters do. Enter, Backspace and Esc are bytes of their own.
void TypeBytes(std::string_view bytes, FakeTerminal& terminal) {
  for (size_t at = 0; at < bytes.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    const bool takesNext = byte == 0 || (byte >= 0xc2 && byte <= 0xdf);
    if (takesNext && at + 1 < bytes.size()) {
      terminal.PressKey(bytes.substr(at, 2));
      ++at;
    } else {
      terminal.PressKey(bytes.substr(at, 1));
    }
  }
  terminal.PressKey(enterKey);
}

void CheckLine(const std::string& line) {
  Check(line.size() <= static_cast<size_t>(maximumLineLength));
  for (char c : line) Check(c >= 32 && c <= 126);
}

void CheckLatitude(std::string_view line) {
  const std::optional<float> latitude = ParseLatitude(line);
  if (latitude) Check(std::isfinite(*latitude) && *latitude >= -90 && *latitude <= 90);
}

}  // namespace
}  // namespace korumba

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckLatitude(bytes);

  Display display;
  FakeTerminal terminal;
  LineEditor lineEditor(display, terminal);
  TypeBytes(bytes, terminal);
  // Every Enter ends a line; the script's last key is one, so the loop ends with the keys.
  while (terminal.keysLeft() > 0) {
    const std::string line = lineEditor.InputLine("LATITUD");
    CheckLine(line);
    CheckLatitude(line);
    CheckCursorOnScreen(display.console());
  }
  return 0;
}
