// How the graphics screen is shown: as real pixels through the kitty graphics protocol or sixel,
// or as Unicode braille, which every terminal can show. The method is chosen once at start-up:
// forced with KORUMBA_GRAPHICS, braille inside tmux or screen, else by asking the terminal.
//
// The asking is split so that tests can script the answers: GraphicsProbe decides from the
// replies alone and keeps the time limit; the terminal only sends graphicsQuery and hands it the
// replies that KeyDecoder separates from the keys.
#ifndef KORUMBA_TERMINAL_GRAPHICS_METHOD_H_
#define KORUMBA_TERMINAL_GRAPHICS_METHOD_H_

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/result.h"

namespace korumba {

enum class GraphicsMethod { kitty, sixel, braille };

// The environment variables that bear on the method, each nullopt when it is not set.
struct GraphicsEnvironment {
  std::optional<std::string> forced;  // KORUMBA_GRAPHICS
  std::optional<std::string> tmux;    // TMUX
  std::optional<std::string> sty;     // STY, set by GNU screen
  std::optional<std::string> term;    // TERM
};

// What the environment decides before the terminal is asked.
struct GraphicsPreference {
  // The method when it is settled without asking: the forced one, or braille inside tmux or
  // screen. nullopt when the terminal's answers decide.
  std::optional<GraphicsMethod> method;
};

// KORUMBA_GRAPHICS, when set and not empty, forces its method; tmux and screen (TMUX or STY set,
// or TERM beginning with "screen" or "tmux") get braille, since tmux swallows sixel and neither
// can keep an image in place. Pure. Fails with the Spanish message for standard error when
// KORUMBA_GRAPHICS is none of kitty, sixel and braille.
Result<GraphicsPreference> GraphicsPreferenceFor(const GraphicsEnvironment& environment);

// GraphicsPreferenceFor the environment of this process.
Result<GraphicsPreference> ReadGraphicsPreference();

// The question sent to the terminal: kitty's graphics query (a one-pixel image that is checked,
// never stored), the window's size in pixels (CSI 14 t), and the primary device attributes
// (DA1), which every terminal answers, and answers last since it answers in order.
constexpr std::string_view graphicsQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[14t"
    "\x1b[c";

// How long the terminal is given to answer.
constexpr std::chrono::milliseconds graphicsQueryTimeout{200};

// Listens to the terminal's answers to graphicsQuery until the DA1 answer or the time limit,
// whichever comes first. Pure: it is told the time.
class GraphicsProbe {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the wait at sent, when the query went out.
  explicit GraphicsProbe(Clock::time_point sent) : deadline_(sent + graphicsQueryTimeout) {}

  // Takes one reply as KeyDecoder delivers it, from its Esc to its last byte. Replies that are
  // no answer to the query, and all after the DA1 answer, are ignored.
  void HearReply(std::string_view reply);

  // Whether the wait is over at now: the DA1 answer has come, or the time is up.
  bool Done(Clock::time_point now) const;

  // How long the wait may still go on at now, in whole milliseconds rounded up; 0 when Done.
  int MillisecondsLeft(Clock::time_point now) const;

  // kitty when kitty's OK came before the DA1 answer; else sixel when the DA1 answer lists
  // attribute 4; else braille, also when no answer came.
  GraphicsMethod Method() const;

  // The window's inner size in pixels, when the terminal answered CSI 14 t.
  std::optional<PixelSize> windowPixels() const { return windowPixels_; }

 private:
  Clock::time_point deadline_;
  bool answered_ = false;  // the DA1 answer came
  bool kitty_ = false;
  bool sixel_ = false;
  std::optional<PixelSize> windowPixels_;
};

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_GRAPHICS_METHOD_H_
