// Any value and any format text through FormatUsing and the console's PrintUsing: neither may
// fail, the text before the field is kept as it is, and the cursor stays on the screen.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "display/print_using.h"
#include "display/text_console.h"
#include "fuzz/fuzz_checks.h"

namespace korumba {
namespace {

// Where the field begins: its first '#', or the '.' just before it.
size_t FieldStart(std::string_view format) {
  const size_t hash = format.find('#');
  if (hash == std::string_view::npos) return format.size();
  return hash > 0 && format[hash - 1] == '.' ? hash - 1 : hash;
}

}  // namespace
}  // namespace korumba

// The first eight bytes are the value's bits (NaN, infinities and subnormals included), the
// ninth says whether a new line follows, the rest is the format.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  double value = 0;
  const size_t valueBytes = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, valueBytes);
  const bool endLine = size > valueBytes && (data[valueBytes] & 1) != 0;
  const size_t formatStart = size > valueBytes ? valueBytes + 1 : size;
  const std::string_view format(reinterpret_cast<const char*>(data) + formatStart,
                                size - formatStart);

  const std::string text = FormatUsing(format, value);
  Check(text.starts_with(format.substr(0, FieldStart(format))));

  TextConsole console;
  console.PrintUsing(format, value);
  if (endLine) console.PrintLine();
  CheckCursorOnScreen(console);
  return 0;
}
