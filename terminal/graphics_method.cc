#include "terminal/graphics_method.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/printable.h"
#include "image/kitty.h"
#include "image/sixel.h"
#include "terminal/escape_sequence.h"

namespace korumba {
namespace {

// Matches the whole name with its case, so "Kitty" and "sixel " give nullopt, which
// GraphicsPreferenceFor turns into its error.
std::optional<GraphicsMethod> ParseGraphicsMethod(std::string_view name) {
  for (const GraphicsMethodEntry& entry : GraphicsMethods()) {
    if (entry.name == name) return entry.method;
  }
  return std::nullopt;
}

// "kitty, sixel y braille".
std::string MethodNames() {
  std::string names;
  const std::span<const GraphicsMethodEntry> all = GraphicsMethods();
  for (size_t i = 0; i < all.size(); ++i) {
    // The separator goes before the name. With three entries, i = 1 adds ", " and i = 2, the last,
    // adds " y ".
    if (i > 0) names += i + 1 == all.size() ? " y " : ", ";
    names += all[i].name;
  }
  return names;
}

// TMUX and STY count as soon as they are set, even to an empty text, because the optional is
// tested and not its value. TERM must begin with the word: "screen.xterm-256color" matches,
// "xscreen" does not.
bool InsideMultiplexer(const GraphicsEnvironment& environment) {
  const auto termIs = [&environment](std::string_view start) {
    return environment.term && environment.term->starts_with(start);
  };
  return environment.tmux || environment.sty || termIs("screen") || termIs("tmux");
}

TrueBlack TrueBlackFor(const GraphicsEnvironment& environment) {
  const bool direct = environment.colorterm &&
                      (*environment.colorterm == "truecolor" || *environment.colorterm == "24bit");
  const bool palette256 = environment.term && environment.term->ends_with("256color");
  // COLORTERM outweighs TERM: "xterm-256color" alone gives palette256, and with "truecolor" beside
  // it gives direct. An unset TERM gives direct as well.
  return palette256 && !direct ? TrueBlack::palette256 : TrueBlack::direct;
}

// Copies the value, since the buffer getenv points to may change with the environment. An unset
// variable stays distinct from an empty one.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// The parts are views into text, which must outlive them. There is at least one part even for an
// empty text, and a trailing separator adds an empty one: "62;" gives "62" and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // For the last part end is npos, and substr cuts the oversized length down to what is left.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The text between prefix and suffix when reply is framed by them, else nullopt.
std::optional<std::string_view> Between(std::string_view reply, std::string_view prefix,
                                        std::string_view suffix) {
  // The size test comes first so that prefix and suffix cannot share bytes and the subtraction
  // below cannot wrap round.
  if (reply.size() < prefix.size() + suffix.size() || !reply.starts_with(prefix) ||
      !reply.ends_with(suffix)) {
    return std::nullopt;
  }
  return reply.substr(prefix.size(), reply.size() - prefix.size() - suffix.size());
}

// Kitty's answer to the query: "ESC _ G i=31;OK ESC \" (a terminal may end it with BEL). An
// error ("i=31;EINVAL:...") is no.
bool IsKittyOk(std::string_view reply) {
  auto body = Between(reply, "\x1b_G", "\x1b\\");
  if (!body) body = Between(reply, "\x1b_G", "\a");
  if (!body) return false;
  const size_t semicolon = body->find(';');
  // What follows the first semicolon must be exactly "OK", so "EINVAL:bad" fails here.
  if (semicolon == std::string_view::npos || body->substr(semicolon + 1) != "OK") return false;
  const std::vector<std::string_view> keys = Split(body->substr(0, semicolon), ',');
  // Keys are compared whole and in any position, so "i=31" is found among others but "i=310" is
  // not taken for it.
  return std::find(keys.begin(), keys.end(), "i=31") != keys.end();
}

// The primary device attributes: "ESC [ ? class ; attribute ; ... c".
std::optional<std::string_view> DeviceAttributesIn(std::string_view reply) {
  return Between(reply, "\x1b[?", "c");
}

// The first number is the terminal's class (62 for a VT220, ...); attribute 4 is sixel.
bool ListsSixel(std::string_view reply) {
  const auto attributes = DeviceAttributesIn(reply);
  if (!attributes) return false;
  const std::vector<std::string_view> numbers = Split(*attributes, ';');
  // Skipping the class with begin() + 1 is valid because Split never returns an empty vector. In
  // "?4;6c" the 4 is the class and does not count, and "44" is not equal to "4".
  return std::find(numbers.begin() + 1, numbers.end(), "4") != numbers.end();
}

std::string KittyShow(const OneBitImage& image, CellSize cells) {
  return KittyShowImage(image, kittyPictureId, cells);
}
std::string KittyClear() { return KittyDeleteImage(kittyPictureId); }
std::string SixelShow(const OneBitImage& image, CellSize) { return EncodeSixel(image); }
// A sixel image is part of the screen's cells until the screen is erased: some terminals
// (Konsole) keep it under the text written over it.
std::string SixelClear() { return std::string(clearWindow); }
std::string NothingToClear() { return ""; }

std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text and a number too big for int set error; "12x" stops before the end; "-1" and "0"
  // parse but are not positive.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// The two counts of "first;second", both above 0.
std::optional<std::pair<int, int>> ParseCountPair(std::string_view text) {
  const std::vector<std::string_view> numbers = Split(text, ';');
  if (numbers.size() != 2) return std::nullopt;
  const std::optional<int> first = ParseCount(numbers[0]), second = ParseCount(numbers[1]);
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

// The largest sixel image asked of the graphics attributes (XTSMGRAPHICS): item 2, the sixel
// geometry, action 4, its largest value. The present value (action 1) is no larger than the window
// was when asked, which would keep the picture small after the window grows.
constexpr std::string_view largestSixelQuery = "\x1b[?2;4;0S";

// The answer: "ESC [ ? 2 ; 0 ; width ; height S", status 0 for success; a terminal that does
// not know the item or the action answers another status, or another item.
std::optional<PixelSize> LargestSixelIn(std::string_view reply) {
  const auto body = Between(reply, "\x1b[?2;0;", "S");
  if (!body) return std::nullopt;
  const auto size = ParseCountPair(*body);
  if (!size) return std::nullopt;
  return PixelSize{size->first, size->second};
}

// Kitty places its picture without moving the cursor, which never scrolls, so it may take the
// last row; a sixel image that reaches the last row scrolls the whole screen in some terminals.
constexpr GraphicsMethodEntry methodTable[] = {
    {GraphicsMethod::kitty, "kitty", KittyShow, KittyClear, true, false,
     "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\", IsKittyOk, nullptr},
    {GraphicsMethod::sixel, "sixel", SixelShow, SixelClear, false, true, largestSixelQuery,
     ListsSixel, LargestSixelIn},
    {GraphicsMethod::braille, "braille", nullptr, NothingToClear, false, false, "", nullptr,
     nullptr},
};

// The answer to CSI 14 t: "ESC [ 4 ; height ; width t".
std::optional<PixelSize> WindowPixelsIn(std::string_view reply) {
  const auto body = Between(reply, "\x1b[4;", "t");
  if (!body) return std::nullopt;
  const auto size = ParseCountPair(*body);
  if (!size) return std::nullopt;
  return PixelSize{size->second, size->first};
}

}  // namespace

std::span<const GraphicsMethodEntry> GraphicsMethods() { return methodTable; }

const GraphicsMethodEntry& EntryOf(GraphicsMethod method) {
  for (const GraphicsMethodEntry& entry : methodTable) {
    if (entry.method == method) return entry;
  }
  // A value with no entry gets the last one, braille, so the reference is valid for any argument.
  return methodTable[std::size(methodTable) - 1];
}

std::string GraphicsQuery() {
  std::string query;
  for (const GraphicsMethodEntry& entry : methodTable) query += entry.query;
  // The device attributes must stay last: HearReply stops listening at their answer, so the reply
  // to a later question would be lost.
  return query + "\x1b[14t" + "\x1b[c";
}

Result<GraphicsPreference> GraphicsPreferenceFor(const GraphicsEnvironment& environment) {
  GraphicsPreference preference{std::nullopt, TrueBlackFor(environment)};
  // The forced value is looked at before the multiplexer, so "sixel" holds inside tmux and a bad
  // value fails there too. An empty value falls through as if unset.
  if (environment.forced && !environment.forced->empty()) {
    preference.method = ParseGraphicsMethod(*environment.forced);
    if (preference.method) return preference;
    return Failure{"KORUMBA_GRAPHICS=" + Printable(*environment.forced) +
                   " no es válido: los valores posibles son " + MethodNames()};
  }
  if (InsideMultiplexer(environment)) preference.method = GraphicsMethod::braille;
  return preference;
}

Result<GraphicsPreference> ReadGraphicsPreference() {
  // The order must follow the fields of GraphicsEnvironment. They share one type, so two swapped
  // names would still compile.
  return GraphicsPreferenceFor({Variable("KORUMBA_GRAPHICS"), Variable("TMUX"), Variable("STY"),
                                Variable("TERM"), Variable("COLORTERM")});
}

void GraphicsProbe::HearReply(std::string_view reply) {
  if (answered_) return;
  for (size_t i = 0; i < std::size(methodTable); ++i) {
    const GraphicsMethodEntry& entry = methodTable[i];
    if (entry.recognises != nullptr && entry.recognises(reply)) recognised_[i] = true;
    if (entry.largestImageIn == nullptr) continue;
    if (const auto largest = entry.largestImageIn(reply)) largestImages_[i] = largest;
  }
  if (DeviceAttributesIn(reply)) {
    answered_ = true;
  } else if (const auto pixels = WindowPixelsIn(reply)) {
    windowPixels_ = pixels;
  }
}

bool GraphicsProbe::Done(Clock::time_point now) const { return answered_ || now >= deadline_; }

int GraphicsProbe::MillisecondsLeft(Clock::time_point now) const {
  if (Done(now)) return 0;
  // Done has returned false, so some time is left. Rounding up turns 0.9 ms into 1; cutting it to
  // 0 would make a waiting loop spin until the deadline.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now).count());
}

std::optional<PixelSize> GraphicsProbe::LargestImage(GraphicsMethod method) const {
  for (size_t i = 0; i < std::size(methodTable); ++i) {
    if (methodTable[i].method == method) return largestImages_[i];
  }
  return std::nullopt;
}

GraphicsMethod GraphicsProbe::Method() const {
  for (size_t i = 0; i < std::size(methodTable); ++i) {
    // The first raised flag wins, so a terminal that reports both kitty and sixel gets kitty.
    if (recognised_[i]) return methodTable[i].method;
  }
  return GraphicsMethod::braille;
}

}  // namespace korumba
