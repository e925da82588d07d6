// Any command line through the export's option parser: it never fails, and what it returns is
// whole: the dialogue only without arguments, an export only with both options and a latitude
// from -90 to 90 (a clock only with a longitude and a zone, a façade only with its bearing and
// its devices' angles in range), and otherwise a message of one
// line, which shows every argument in it without its control characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.h"
#include "fuzz/fuzz_checks.h"

namespace korumba {
namespace {

// The arguments as the shell passes them: strings that end at a zero byte.
std::vector<std::string> SplitArguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  if (bytes.empty()) return arguments;
  for (size_t start = 0;;) {
    const size_t end = bytes.find('\0', start);
    arguments.emplace_back(bytes.substr(start, end - start));
    if (end == std::string_view::npos) return arguments;
    start = end + 1;
  }
}

bool SomeArgumentStartsWith(const std::vector<std::string>& arguments, std::string_view name) {
  for (const std::string& argument : arguments) {
    if (argument.starts_with(name)) return true;
  }
  return false;
}

// A newline would break the message's one line, and an Esc or a carriage return would reach the
// terminal as a command.
bool HasControlCharacter(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

void CheckOptions(const std::vector<std::string>& arguments, const ProgramOptions& options) {
  const bool noOptions = arguments.empty() || (arguments.size() == 1 && arguments[0] == "--");
  Check((options.mode == ProgramMode::dialogue) == noOptions);
  switch (options.mode) {
    case ProgramMode::dialogue:
      break;
    case ProgramMode::exportCharts:
      Check(std::isfinite(options.latitudeDegrees));
      Check(options.latitudeDegrees >= -90 && options.latitudeDegrees <= 90);
      Check(!options.folder.empty() && options.message.empty());
      Check(SomeArgumentStartsWith(arguments, "--latitude"));
      Check(SomeArgumentStartsWith(arguments, "--output"));
      // The site's clock only with both its options, within their ranges.
      Check(options.time.clock.has_value() == SomeArgumentStartsWith(arguments, "--zone"));
      Check(options.time.clock.has_value() == SomeArgumentStartsWith(arguments, "--longitude"));
      if (options.time.clock) {
        Check(std::fabs(options.time.clock->longitudeDegrees) <= 180);
        Check(!options.time.clock->zone.Name().empty());
      }
      Check(!options.time.year ||
            (*options.time.year >= firstClockYear && *options.time.year <= lastClockYear));
      // A façade only with --facade, its bearing and its devices' angles within their ranges.
      Check(options.facade.has_value() == SomeArgumentStartsWith(arguments, "--facade"));
      Check(!options.formats.facade || options.facade.has_value());
      if (options.facade) {
        Check(options.facade->bearing >= 0 && options.facade->bearing < 360);
        for (const std::optional<double>& angle :
             {options.facade->overhang, options.facade->leftFin, options.facade->rightFin}) {
          Check(!angle || (*angle >= 0 && *angle <= 90));
        }
      }
      break;
    case ProgramMode::help:
    case ProgramMode::version:
      Check(!options.message.empty() && options.message.back() != '\n');
      break;
    case ProgramMode::usageError:
      Check(!options.message.empty() && !HasControlCharacter(options.message));
      break;
  }
}

}  // namespace
}  // namespace korumba

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  const std::vector<std::string> arguments =
      SplitArguments({reinterpret_cast<const char*>(data), size});
  CheckOptions(arguments, ParseProgramOptions(arguments));
  return 0;
}
