#include "terminal/frame.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "display/code_page_437.h"
#include "image/braille.h"
#include "terminal/escape_sequence.h"

namespace korumba {
namespace {

// The ANSI numbers of the PC's colours 0 to 7. The PC gives blue, green and red the bits 0, 1
// and 2; ANSI gives them to red, green and blue, so PC 1 (blue) is ANSI 4 and PC 4 (red) ANSI 1.
constexpr int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int brightWhiteForeground = 97;
constexpr int blackBackground = 40;
// The backgrounds that take more than one SGR number: true black as a direct colour and as colour
// 16 of the 256-colour palette.
constexpr int directBlackBackground = -1;
constexpr int paletteBlackBackground = -2;

int TrueBlackBackground(TrueBlack trueBlack) {
  return trueBlack == TrueBlack::direct ? directBlackBackground : paletteBlackBackground;
}

std::string BackgroundParameters(int background) {
  if (background == directBlackBackground) return "48;2;0;0;0";
  if (background == paletteBlackBackground) return "48;5;16";
  return std::to_string(background);
}

int ForegroundCode(int pcColour) { return (pcColour & 8 ? 90 : 30) + ansiColour[pcColour & 7]; }
int BackgroundCode(int pcColour) { return (pcColour & 8 ? 100 : 40) + ansiColour[pcColour & 7]; }

struct Attribute {
  int foreground;  // SGR code
  int background;  // SGR code, or one of the true blacks
  bool blink;
};

Attribute ConsoleCellAttribute(const ConsoleCell& cell) {
  return {ForegroundCode(cell.foreground & 15), BackgroundCode(cell.background & 7),
          cell.foreground >= 16};
}

// Starts from SGR 0 and then writes only the parts of an attribute that change, so that a
// screen of one colour costs one SGR.
class AttributeWriter {
 public:
  explicit AttributeWriter(std::string& out) : out_(out) { out_ += resetAttributes; }

  void Set(const Attribute& next) {
    std::string parameters;
    auto add = [&parameters](const std::string& codes) {
      if (!parameters.empty()) parameters += ';';
      parameters += codes;
    };
    if (next.foreground != current_.foreground) add(std::to_string(next.foreground));
    if (next.background != current_.background) add(BackgroundParameters(next.background));
    if (next.blink != current_.blink) add(next.blink ? "5" : "25");
    if (parameters.empty()) return;
    AppendGraphicRendition(parameters, out_);
    current_ = next;
  }

  // For blanks, whose foreground and blink do not show.
  void SetBackground(int background) { Set({current_.foreground, background, current_.blink}); }

 private:
  std::string& out_;
  Attribute current_{39, 49, false};  // the terminal's defaults, as SGR 0 leaves them
};

void AppendConsoleRow(const TextConsole& console, int row, AttributeWriter& attributes,
                      std::string& out) {
  for (int column = 1; column <= consoleColumns; ++column) {
    const ConsoleCell& cell = console.CellAt(row, column);
    attributes.Set(ConsoleCellAttribute(cell));
    out += CodePage437ToUtf8(cell.character);
  }
}

void AppendConsole(const TextConsole& console, CellSize window, std::string& out) {
  AttributeWriter attributes(out);
  int borderBackground = BackgroundCode(console.border());
  for (int row = 1; row <= window.rows; ++row) {
    AppendCursorMove(row, 1, out);
    int painted = 0;
    if (row <= consoleRows) {
      AppendConsoleRow(console, row, attributes, out);
      painted = consoleColumns;
    }
    if (window.columns > painted) {
      attributes.SetBackground(borderBackground);
      out.append(window.columns - painted, ' ');
    }
  }
}

void AppendCursor(const TextConsole& console, CellSize window, std::string& out) {
  if (console.cursorVisible() && console.cursorRow() <= window.rows) {
    AppendCursorMove(console.cursorRow(), console.cursorColumn(), out);
    out += showCursor;
  }
}

void AppendBraille(const GraphicsScreen& screen, CellSize window, std::string& out) {
  CellSize size = BrailleFit(window);
  std::vector<std::string> lines = DrawBraille(screen, size);
  int top = (window.rows - size.rows) / 2;
  int left = (window.columns - size.columns) / 2;
  AttributeWriter attributes(out);
  attributes.Set({brightWhiteForeground, blackBackground, false});
  for (int row = 0; row < window.rows; ++row) {
    AppendCursorMove(row + 1, 1, out);
    if (row < top || row >= top + size.rows) {
      out.append(window.columns, ' ');
      continue;
    }
    out.append(left, ' ');
    out += lines[row - top];
    out.append(window.columns - left - size.columns, ' ');
  }
}

// The window in true black, then the picture over it.
void AppendPicture(const GraphicsScreen& screen, CellSize window, const FrameOptions& options,
                   std::string& out) {
  AttributeWriter attributes(out);
  attributes.Set({brightWhiteForeground, TrueBlackBackground(options.trueBlack), false});
  // Erasing fills the window with the background just set (every terminal that draws images
  // erases in the current background), in 4 bytes instead of a blank for every cell.
  out += clearWindow;
  out += DrawPicture(screen, options.graphics, window, options.cellPixels,
                     options.notice.empty() ? LastRow::free : LastRow::taken, options.picture,
                     options.largestImage);
}

// Characters, not bytes: the message has accented letters.
int Utf8Width(std::string_view text) { return static_cast<int>(Utf8Length(text)); }

// Breaks text into lines of at most width (at least 1) characters at its blanks; a word longer
// than a line is cut.
std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto endLine = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    while (Utf8Width(word) > width) {
      endLine();
      size_t cut = Utf8PrefixBytes(word, width);
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    if (!line.empty() && Utf8Width(line) + 1 + Utf8Width(word) > width) endLine();
    if (!line.empty()) line += ' ';
    line += word;
  }
  endLine();
  return lines;
}

std::string TooSmallMessage(CellSize window) {
  return "La ventana es demasiado pequeña: se necesitan " + std::to_string(smallestWindow.columns) +
         " columnas y " + std::to_string(smallestWindow.rows) + " filas (ahora " +
         std::to_string(window.columns) + "x" + std::to_string(window.rows) +
         "). Agrándela para continuar.";
}

void AppendTooSmall(CellSize window, std::string& out) {
  AttributeWriter attributes(out);
  out += clearWindow;
  if (window.columns < 1 || window.rows < 1) return;
  std::vector<std::string> lines = WrapWords(TooSmallMessage(window), window.columns);
  int shown = std::min(static_cast<int>(lines.size()), window.rows);
  int top = (window.rows - shown) / 2;
  for (int i = 0; i < shown; ++i) {
    AppendCursorMove(top + i + 1, (window.columns - Utf8Width(lines[i])) / 2 + 1, out);
    out += lines[i];
  }
}

// The notice on the last row, on background (black, or true black over a picture).
void AppendNotice(std::string_view notice, CellSize window, int background, std::string& out) {
  const std::string_view shown = notice.substr(0, Utf8PrefixBytes(notice, window.columns));
  const int left = (window.columns - Utf8Width(shown)) / 2;
  AttributeWriter attributes(out);
  attributes.Set({brightWhiteForeground, background, false});
  AppendCursorMove(window.rows, 1, out);
  out.append(left, ' ');
  out += shown;
  out.append(window.columns - left - Utf8Width(shown), ' ');
}

}  // namespace

CellSize PaintedWindow(CellSize window) {
  return {std::clamp(window.columns, 0, largestWindow.columns),
          std::clamp(window.rows, 0, largestWindow.rows)};
}

bool IsLargeEnough(CellSize window) {
  return window.columns >= smallestWindow.columns && window.rows >= smallestWindow.rows;
}

bool ShowsPicture(const Display& display, CellSize reported, const FrameOptions& options) {
  const CellSize window = PaintedWindow(reported);
  // A terminal's cell size may make a picture of pixels impossible; braille always fits.
  return IsLargeEnough(window) && display.mode() == ScreenMode::graphics &&
         EntryOf(options.graphics).encode != nullptr &&
         PlacePicture(window, options.cellPixels, options.graphics, options.largestImage)
                 .cells.rows > 0;
}

std::string BuildFrame(const Display& display, CellSize reported, const FrameOptions& options) {
  const CellSize window = PaintedWindow(reported);
  // Synchronized output (mode 2026) lets a terminal that knows it show the frame at once;
  // others ignore it. The cursor stays hidden while the frame is painted.
  std::string out(updateBegin);
  out += hideCursor;
  if (options.picturesShown) out += EntryOf(options.graphics).clearPictures();
  if (!IsLargeEnough(window)) {
    AppendTooSmall(window, out);
  } else if (display.mode() == ScreenMode::text) {
    const TextConsole& console = display.console();
    AppendConsole(console, window, out);
    if (!options.notice.empty()) AppendNotice(options.notice, window, blackBackground, out);
    // A cursor in the middle of the notice would only confuse; it comes back with the row.
    if (options.notice.empty() || console.cursorRow() < window.rows) {
      AppendCursor(console, window, out);
    }
  } else if (ShowsPicture(display, window, options)) {
    AppendPicture(display.graphics(), window, options, out);
    if (!options.notice.empty()) {
      AppendNotice(options.notice, window, TrueBlackBackground(options.trueBlack), out);
    }
  } else {
    AppendBraille(display.graphics(), window, out);
    if (!options.notice.empty()) AppendNotice(options.notice, window, blackBackground, out);
  }
  out += updateEnd;
  return out;
}

}  // namespace korumba
