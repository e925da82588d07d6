#include "base/printable.h"

#include <optional>

#include "base/utf8.h"

namespace korumba {
namespace {

void AppendHex(std::string& shown, std::string_view bytes) {
  constexpr std::string_view digits = "0123456789abcdef";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    shown += {'\\', 'x', digits[byte >> 4], digits[byte & 15]};
  }
}

// The C0 and C1 control characters and DEL: each can move the cursor, end the line or start a
// command to the terminal (U+009B is a CSI of its own in xterm).
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string Printable(std::string_view text) {
  std::string shown;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const std::optional<char32_t> c = DecodeUtf8(text, at);
    const std::string_view bytes = text.substr(start, at - start);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (!c || IsControl(*c)) {
      AppendHex(shown, bytes);
    } else {
      shown += bytes;
    }
  }
  return shown;
}

}  // namespace korumba
