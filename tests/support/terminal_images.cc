/*
 * Turns terminal image strings back into pixels, throwing through Fail on what it rejects. For
 * sixel, DecodeSixel strips the frame, sizes the image from the raster attributes and then acts on
 * each command byte, with SixelReader supplying numbers and a SixelPen carrying position and
 * colour between commands. For kitty, KittyCommandsIn splits the bytes into commands; KittyImage
 * joins their payloads, decodes the base64 and passes the result to DecodePng.
 */
#include "tests/support/terminal_images.h"

#include <cctype>
#include <stdexcept>

#include "tests/support/png_decode.h"

namespace korumba {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Reads a sixel string's body byte by byte.
class SixelReader {
 public:
  explicit SixelReader(std::string_view body) : body_(body) {}

  bool AtEnd() const { return at_ == body_.size(); }
  char Next() { return body_.at(at_++); }
  // The 0 at the end is neither a digit nor ';', so the loops that read numbers stop there.
  char Peek() const { return AtEnd() ? '\0' : body_[at_]; }

  int Number() {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("sixel: a number is missing");
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) value = value * 10 + (Next() - '0');
    return value;
  }

  // Numbers separated by ';'.
  std::vector<int> Numbers() {
    // Each ';' must be followed by a digit: "1;2" gives two numbers, while "1;;2" fails at the
    // second ';'.
    std::vector<int> numbers{Number()};
    while (Peek() == ';') {
      Next();
      numbers.push_back(Number());
    }
    return numbers;
  }

 private:
  std::string_view body_;
  size_t at_ = 0;
};

// The pen of a sixel decoder: where it paints and in which colour.
struct SixelPen {
  std::map<int, int> colours;  // register to pixel value
  // No register chosen yet; PaintSixel refuses to paint in this state.
  int colour = -1;
  int x = 0;
  int y = 0;
};

void PaintSixel(DecodedSixel& decoded, std::vector<bool>& painted, SixelPen& pen, char sixel,
                int count) {
  if (pen.colour < 0) Fail("sixel: painting before a colour is chosen");
  // The character less 63 is six bits, the lowest for the top row: '?' is 0 and paints nothing,
  // 'A' is 2 and paints the second row, '~' is 63 and paints all six.
  const int bits = sixel - 63;
  for (int i = 0; i < count; ++i, ++pen.x) {
    for (int row = 0; row < 6; ++row) {
      if ((bits >> row & 1) == 0) continue;
      const int y = pen.y + row;
      // Only set bits are checked, so a last band may hang below the image: at height 8 the second
      // band covers rows 6 to 11 and may set just its two lowest bits.
      if (pen.x >= decoded.image.width || y >= decoded.image.height) {
        Fail("sixel: a pixel outside the image at " + std::to_string(pen.x) + "," +
             std::to_string(y));
      }
      decoded.image.pixels[y * decoded.image.width + pen.x] = pen.colours.at(pen.colour);
      painted[y * decoded.image.width + pen.x] = true;
    }
  }
}

void SetColour(SixelReader& reader, SixelPen& pen) {
  const std::vector<int> numbers = reader.Numbers();
  // One number selects a register; five, with 2 for RGB in second place, define it and select it
  // as well. "1;2;100;100;100" adds up to 300 and makes register 1 white, "0;2;20;20;20" adds up
  // to 60 and makes register 0 black.
  if (numbers.size() == 1) {
    if (!pen.colours.contains(numbers[0])) Fail("sixel: a colour used before it is defined");
    pen.colour = numbers[0];
  } else if (numbers.size() == 5 && numbers[1] == 2) {
    for (int part : {numbers[2], numbers[3], numbers[4]}) {
      if (part > 100) Fail("sixel: a colour part above 100 percent");
    }
    pen.colours[numbers[0]] = numbers[2] + numbers[3] + numbers[4] > 150;
    pen.colour = numbers[0];
  } else {
    Fail("sixel: a colour that is not RGB");
  }
}

std::string_view Unwrap(std::string_view text, std::string_view prefix, std::string_view suffix,
                        const char* what) {
  // The size test keeps a prefix and a suffix that overlap from making the length below wrap
  // round.
  if (!text.starts_with(prefix) || !text.ends_with(suffix) ||
      text.size() < prefix.size() + suffix.size()) {
    Fail(std::string(what) + ": not framed as one string");
  }
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

// '=' is refused here, so padding in a wrong place, as in "A=BC", fails.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  Fail(std::string("base64: a bad character ") + c);
}

}  // namespace

DecodedSixel DecodeSixel(std::string_view sixel) {
  DecodedSixel decoded;
  std::string_view body = Unwrap(sixel, "\x1bP", "\x1b\\", "sixel");
  const size_t q = body.find('q');
  if (q == std::string_view::npos) Fail("sixel: no q");
  decoded.parameters = std::string(body.substr(0, q));
  SixelReader reader(body.substr(q + 1));
  if (reader.AtEnd() || reader.Next() != '"') Fail("sixel: no raster attributes first");
  const std::vector<int> raster = reader.Numbers();
  if (raster.size() != 4 || raster[0] != 1 || raster[1] != 1) Fail("sixel: not a 1:1 raster");
  decoded.image = OneBitImage::Black(raster[2], raster[3]);
  // Kept apart from the pixels, since one painted black has the same value as one left untouched.
  std::vector<bool> painted(decoded.image.pixels.size(), false);
  SixelPen pen;
  decoded.bands = 1;
  while (!reader.AtEnd()) {
    const char c = reader.Next();
    if (c == '#') {
      SetColour(reader, pen);
    } else if (c == '!') {
      // "!12~" paints twelve full columns, as twelve '~' would.
      const int count = reader.Number();
      const char repeated = reader.Next();
      if (repeated < 63 || repeated > 126) Fail("sixel: a repeat of no sixel");
      PaintSixel(decoded, painted, pen, repeated, count);
    } else if (c == '$') {
      // Back to the left edge of the same band, so that another colour can paint there.
      pen.x = 0;
    } else if (c == '-') {
      pen.x = 0;
      // A band is six rows high. One begun by a final '-' is counted even if nothing is painted in
      // it.
      pen.y += 6;
      ++decoded.bands;
    } else if (c >= 63 && c <= 126) {
      PaintSixel(decoded, painted, pen, c, 1);
    } else {
      Fail(std::string("sixel: an unexpected byte ") + std::to_string(c));
    }
  }
  for (bool was : painted) decoded.unpainted += !was;
  return decoded;
}

std::vector<KittyCommand> KittyCommandsIn(std::string_view bytes) {
  std::vector<KittyCommand> commands;
  for (size_t start = bytes.find("\x1b_G"); start != std::string_view::npos;
       start = bytes.find("\x1b_G", start)) {
    const size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) Fail("kitty: a command that is not closed");
    std::string_view body = bytes.substr(start + 3, end - start - 3);
    const size_t semicolon = body.find(';');
    KittyCommand command;
    if (semicolon != std::string_view::npos) command.payload = body.substr(semicolon + 1);
    // Without a semicolon its position is npos, so the whole body is keys and the payload stays
    // empty.
    std::string_view keys = body.substr(0, semicolon);
    while (!keys.empty()) {
      const size_t comma = keys.find(',');
      const std::string_view pair = keys.substr(0, comma);
      const size_t equals = pair.find('=');
      if (equals == std::string_view::npos || equals == 0) Fail("kitty: a key without a value");
      // The value may be empty; if a key is repeated, the last value stands.
      command.keys[std::string(pair.substr(0, equals))] = pair.substr(equals + 1);
      keys = comma == std::string_view::npos ? "" : keys.substr(comma + 1);
    }
    commands.push_back(std::move(command));
    start = end + 2;
  }
  return commands;
}

OneBitImage KittyImage(const std::vector<KittyCommand>& commands) {
  std::string data;
  // The chunks are joined before decoding, so groups of four may straddle them, and padding with
  // more data after it is an error.
  for (const KittyCommand& command : commands) data += command.payload;
  const DecodedImage png = DecodePng(DecodeBase64(data));
  return {png.width, png.height, png.pixels};
}

std::string DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) Fail("base64: a length that is not a multiple of 4");
  std::string bytes;
  for (size_t at = 0; at < text.size(); at += 4) {
    const std::string_view group = text.substr(at, 4);
    const bool last = at + 4 == text.size();
    const size_t padding = group.ends_with("==") ? 2 : group.ends_with('=') ? 1 : 0;
    if (padding > 0 && !last) Fail("base64: padding before the end");
    unsigned value = 0;
    for (size_t i = 0; i < 4; ++i)
      value = value << 6 | (i < 4 - padding ? Base64Value(group[i]) : 0);
    for (size_t i = 0; i < 3 - padding; ++i) bytes += static_cast<char>(value >> (16 - 8 * i));
  }
  return bytes;
}

}  // namespace korumba
