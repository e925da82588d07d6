// How the graphics screen is shown: as real pixels through the kitty graphics protocol or sixel,
// or as Unicode braille, which every terminal can show. The methods stand in one table, each
// entry with its name, its encoder, the clearing of its pictures, its use of the last row and
// the reply that tells the probe the terminal draws it: a new protocol is one entry and its
// encoder. The method is chosen once at start-up: forced with KORUMBA_GRAPHICS, braille inside
// tmux or screen, else by asking the terminal.
//
// The asking is split so that tests can script the answers: GraphicsProbe decides from the
// replies alone and keeps the time limit; the terminal only sends GraphicsQuery and hands it the
// replies that KeyDecoder separates from the keys.
#ifndef KORUMBA_TERMINAL_GRAPHICS_METHOD_H_
#define KORUMBA_TERMINAL_GRAPHICS_METHOD_H_

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"
#include "image/one_bit_image.h"

namespace korumba {

enum class GraphicsMethod { kitty, sixel, braille };

// What sets one graphics method apart from the others.
struct GraphicsMethodEntry {
  GraphicsMethod method;
  // Its value of KORUMBA_GRAPHICS.
  std::string_view name;
  // Returns the bytes that show image at the cursor, covering cells. nullptr for a method that
  // draws in text cells (braille), which the frame writes itself.
  std::string (*encode)(const OneBitImage& image, CellSize cells);
  // The bytes that take the method's pictures off the screen before a frame paints over them;
  // empty where painting the cells is enough.
  std::string (*clearPictures)();
  // Whether its picture may stand on the window's last row: a picture that leaves the cursor
  // where it was never scrolls the screen.
  bool mayTakeLastRow;
  // Whether the cell right of each of the picture's rows is written again, blank, after the
  // picture: Konsole gives the cells under a sixel image, and the one after each of its rows,
  // its own background, and the picture covers only its own cells.
  bool repaintsCellsBeside;
  // The question about the method sent within GraphicsQuery: whether the terminal draws it
  // (kitty), or the largest image it takes (sixel, whose drawing the device attributes tell);
  // empty for none.
  std::string_view query;
  // Returns whether reply, one of the terminal's answers to GraphicsQuery, says that the
  // terminal draws the method. nullptr for the method that needs no answer (braille).
  bool (*recognises)(std::string_view reply);
  // Returns the largest image, in pixels, that reply says the terminal takes with the method;
  // nullopt for any other reply. nullptr for a method whose terminals tell no such limit.
  std::optional<PixelSize> (*largestImageIn)(std::string_view reply);
};

// Every method, one entry each, in the order the probe prefers them: kitty, sixel, braille.
std::span<const GraphicsMethodEntry> GraphicsMethods();

// Returns method's entry of GraphicsMethods.
const GraphicsMethodEntry& EntryOf(GraphicsMethod method);

// The environment variables that bear on the method, each nullopt when it is not set.
struct GraphicsEnvironment {
  std::optional<std::string> forced = std::nullopt;     // KORUMBA_GRAPHICS
  std::optional<std::string> tmux = std::nullopt;       // TMUX
  std::optional<std::string> sty = std::nullopt;        // STY, set by GNU screen
  std::optional<std::string> term = std::nullopt;       // TERM
  std::optional<std::string> colorterm = std::nullopt;  // COLORTERM
};

// How the cells around a sixel or kitty picture are painted true black, the picture's own black:
// as a direct colour (48;2;0;0;0), or as colour 16 of the 256-colour palette (48;5;16). Palette
// colour 0, which themes lighten, would frame the picture in grey.
enum class TrueBlack { direct, palette256 };

// What the environment decides before the terminal is asked.
struct GraphicsPreference {
  // The method when it is settled without asking: the forced one, or braille inside tmux or
  // screen. nullopt when the terminal's answers decide.
  std::optional<GraphicsMethod> method;
  TrueBlack trueBlack = TrueBlack::direct;
};

// KORUMBA_GRAPHICS, when set and not empty, forces its method; tmux and screen (TMUX or STY set,
// or TERM beginning with "screen" or "tmux") get braille, since tmux swallows sixel and neither
// can keep an image in place. True black is palette256 where TERM tells of 256 colours
// ("xterm-256color") and COLORTERM does not tell of direct colour ("truecolor", "24bit"), and
// direct otherwise: every terminal that draws pictures here takes a direct colour. Pure. Fails
// with the Spanish message for standard error when KORUMBA_GRAPHICS is none of kitty, sixel and
// braille.
Result<GraphicsPreference> GraphicsPreferenceFor(const GraphicsEnvironment& environment);

// Reads the environment of this process and returns GraphicsPreferenceFor it.
Result<GraphicsPreference> ReadGraphicsPreference();

// Returns the question sent to the terminal: the methods' own questions (kitty's graphics
// query, a one-pixel image that is checked, never stored, and the largest sixel image, which
// xterm limits to 1000x1000 pixels unless told otherwise and drops whole beyond it), the
// window's size in pixels (CSI 14 t), and the primary device attributes (DA1), which every
// terminal answers, and answers last since it answers in order.
std::string GraphicsQuery();

// How long the terminal is given to answer.
constexpr std::chrono::milliseconds graphicsQueryTimeout{200};

// Listens to the terminal's answers to GraphicsQuery until the DA1 answer or the time limit,
// whichever comes first. Pure: it is told the time.
class GraphicsProbe {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the wait at sent, when the query went out.
  explicit GraphicsProbe(Clock::time_point sent) : deadline_(sent + graphicsQueryTimeout) {}

  // Takes one reply as KeyDecoder delivers it, from its Esc to its last byte. Replies that are
  // no answer to the query, and all after the DA1 answer, are ignored.
  void HearReply(std::string_view reply);

  // Returns whether the wait is over at now: the DA1 answer has come, or the time is up.
  bool Done(Clock::time_point now) const;

  // Returns how long the wait may still go on at now, in whole milliseconds rounded up; 0 when
  // Done.
  int MillisecondsLeft(Clock::time_point now) const;

  // Returns the first method of GraphicsMethods that a reply up to the DA1 answer recognised
  // (kitty's OK; sixel's attribute 4 in the DA1 answer), else braille, also when no answer came.
  GraphicsMethod Method() const;

  // Returns the window's inner size in pixels, when the terminal answered CSI 14 t.
  std::optional<PixelSize> windowPixels() const { return windowPixels_; }

  // Returns the largest image that the terminal takes with method, when a reply up to the DA1
  // answer told it; nullopt when none did, and only the window bounds the picture.
  std::optional<PixelSize> LargestImage(GraphicsMethod method) const;

 private:
  Clock::time_point deadline_;
  bool answered_ = false;  // the DA1 answer came
  // The methods recognised so far, and the largest images told, by their place in
  // GraphicsMethods.
  std::vector<bool> recognised_ = std::vector<bool>(GraphicsMethods().size());
  std::vector<std::optional<PixelSize>> largestImages_ =
      std::vector<std::optional<PixelSize>>(GraphicsMethods().size());
  std::optional<PixelSize> windowPixels_;
};

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_GRAPHICS_METHOD_H_
