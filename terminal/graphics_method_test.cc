/*
 * Checks the choice of graphics method against scripted terminal answers and made-up environments,
 * without a real terminal, a sleep or a read of the process's own variables. In the probe tests,
 * bytes pass through the key decoder, which separates replies from keys; the probe hears the
 * replies and is then questioned at chosen moments after the query. A probe stops listening at its
 * first DA1 answer, so tests that loop over answers need a fresh one for each case. The remaining
 * tests compare the query text, the method table and the preference drawn from the environment,
 * including its error message.
 */
#include "terminal/graphics_method.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace korumba {
namespace {

using namespace std::chrono_literals;
using Clock = GraphicsProbe::Clock;

// The id 31 has to match the one in the kitty entry's query: IsKittyOk takes "i=31;OK" from
// between the frame and wants both the key and the exact "OK".
constexpr std::string_view kittyOk = "\x1b_Gi=31;OK\x1b\\";
// 65 is the class, which ListsSixel skips; the attributes left are 1 and 9.
constexpr std::string_view xtermDa1 = "\x1b[?65;1;9c";              // xterm, no sixel
// After the class 63 the attributes hold a 4, so this one reply both recognises sixel and ends the
// wait.
constexpr std::string_view vt340Da1 = "\x1b[?63;1;2;4;6;9;15;22c";  // xterm -ti vt340
constexpr std::string_view tmuxDa1 = "\x1b[?1;2c";

// Gives failures a readable word instead of an enum value. The switch has no default, so a
// compiler can warn when a new method is not handled here.
const char* Name(GraphicsMethod method) {
  switch (method) {
    case GraphicsMethod::kitty:
      return "kitty";
    case GraphicsMethod::sixel:
      return "sixel";
    case GraphicsMethod::braille:
      return "braille";
  }
  return "?";
}

// A terminal's answer as it comes in: the bytes go through the key decoder, the replies to the
// probe, and the keys typed meanwhile are kept.
class GraphicsProbeTest : public ::testing::Test {
 protected:
  // May be called several times in one test: decoder_ lives as long as the fixture, so a sequence
  // cut between two calls is completed by the second.
  void Answer(std::string_view bytes) {
    for (const InputEvent& event : decoder_.Feed(bytes)) {
      if (event.kind == InputEvent::Kind::reply) {
        probe_.HearReply(event.bytes);
      } else {
        keys_.push_back(event.bytes);
      }
    }
  }

  // The origin of every time in these tests. It must stay declared before probe_, whose
  // initialiser reads it, since members are initialised in declaration order.
  const Clock::time_point sent_ = Clock::now();
  GraphicsProbe probe_{sent_};
  KeyDecoder decoder_;
  // Gathers over the whole test; the loops that renew probe_ do not empty it.
  std::vector<std::string> keys_;
};

TEST_F(GraphicsProbeTest, ScriptedAnswersChooseTheMethod) {
  struct Case {
    std::string name;
    std::string answer;
    GraphicsMethod method;
  };
  // Each answer holds a DA1 reply, which the Done check in the loop relies on. Where two methods
  // are recognised, the earlier in the table wins; what follows the first DA1 reply changes
  // nothing.
  const std::vector<Case> cases = {
      {"kitty", std::string(kittyOk) + "\x1b[4;768;1024t" + "\x1b[?62;c", GraphicsMethod::kitty},
      {"kitty with sixel too", std::string(kittyOk) + std::string(vt340Da1), GraphicsMethod::kitty},
      {"kitty ending its answer with BEL", "\x1b_Gi=31;OK\a" + std::string(xtermDa1),
       GraphicsMethod::kitty},
      {"vt340", std::string(vt340Da1), GraphicsMethod::sixel},
      {"foot", "\x1b[?62;4;22c", GraphicsMethod::sixel},
      {"sixel as the last attribute", "\x1b[?62;1;4c", GraphicsMethod::sixel},
      {"xterm", std::string(xtermDa1), GraphicsMethod::braille},
      {"tmux", std::string(tmuxDa1), GraphicsMethod::braille},
      {"attribute 44 is not 4", "\x1b[?62;44;14c", GraphicsMethod::braille},
      {"the class 4 is no attribute", "\x1b[?4;6c", GraphicsMethod::braille},
      {"kitty's error", "\x1b_Gi=31;EINVAL:bad\x1b\\" + std::string(xtermDa1),
       GraphicsMethod::braille},
      {"an OK for another image", "\x1b_Gi=32;OK\x1b\\" + std::string(xtermDa1),
       GraphicsMethod::braille},
      {"kitty's OK after the DA1 answer", std::string(xtermDa1) + std::string(kittyOk),
       GraphicsMethod::braille},
      {"a second DA1 answer", std::string(xtermDa1) + std::string(vt340Da1),
       GraphicsMethod::braille},
      {"other replies", "\x1b[8;25;80t\x1b]11;rgb:0000/0000/0000\a" + std::string(vt340Da1),
       GraphicsMethod::sixel},
  };
  for (const Case& c : cases) {
    decoder_ = KeyDecoder();
    // Without a new probe the DA1 answer of the first case would make HearReply ignore all later
    // cases.
    probe_ = GraphicsProbe(sent_);
    Answer(c.answer);
    // At 1 ms the 200 ms limit is far off, so only the DA1 answer can have ended the wait.
    EXPECT_TRUE(probe_.Done(sent_ + 1ms)) << c.name;
    EXPECT_EQ(probe_.MillisecondsLeft(sent_ + 1ms), 0) << c.name;
    EXPECT_STREQ(Name(probe_.Method()), Name(c.method)) << c.name;
  }
}

TEST_F(GraphicsProbeTest, SilenceGivesUpAtTheTimeLimitWithBraille) {
  EXPECT_FALSE(probe_.Done(sent_));
  EXPECT_EQ(probe_.MillisecondsLeft(sent_), 200);
  EXPECT_EQ(probe_.MillisecondsLeft(sent_ + 150ms), 50);
  // 0.9 ms remain here. Truncation would give 0 although Done is still false, and a caller waiting
  // that long would spin.
  EXPECT_EQ(probe_.MillisecondsLeft(sent_ + 199ms + 100us), 1) << "rounded up, never a busy 0";
  EXPECT_FALSE(probe_.Done(sent_ + 199ms));
  // The limit itself counts as over: Done compares with >=.
  EXPECT_TRUE(probe_.Done(sent_ + 200ms));
  // Past the deadline the difference is negative (-4800 ms); MillisecondsLeft asks Done first and
  // so returns 0.
  EXPECT_EQ(probe_.MillisecondsLeft(sent_ + 5s), 0);
  EXPECT_STREQ(Name(probe_.Method()), "braille");
}

TEST_F(GraphicsProbeTest, KittysOkAloneWaitsForDa1ButCountsAtTheTimeLimit) {
  // Recognition is stored as soon as the reply is heard, but only DA1 sets answered_, so the probe
  // knows its method while it still waits.
  Answer(kittyOk);
  EXPECT_FALSE(probe_.Done(sent_ + 10ms));
  EXPECT_TRUE(probe_.Done(sent_ + 200ms));
  EXPECT_STREQ(Name(probe_.Method()), "kitty");
}

TEST_F(GraphicsProbeTest, KeysTypedMeanwhileAreKeptAndTheAnswersAreNoKeys) {
  Answer("3");
  // Cuts after "i=", inside the kitty answer, so neither half is a whole reply.
  Answer(std::string(kittyOk).substr(0, 5));  // an answer split across reads
  Answer(std::string(kittyOk).substr(5) + "4\x1b[4;480;640t" + ",\x1b[?2;0;1000;1000S" + "5" +
         std::string(vt340Da1) + "\r");
  EXPECT_EQ(keys_, (std::vector<std::string>{"3", "4", ",", "5", "\r"}));
  // No time has passed at sent_, so this is true through the DA1 answer alone.
  EXPECT_TRUE(probe_.Done(sent_));
  EXPECT_STREQ(Name(probe_.Method()), "kitty");
  // The report gives height before width: 480;640 becomes 640 wide and 480 high.
  EXPECT_EQ(probe_.windowPixels(), (PixelSize{640, 480}));
  // The sixel limit is kept even though kitty is the chosen method.
  EXPECT_EQ(probe_.LargestImage(GraphicsMethod::sixel), (PixelSize{1000, 1000}));
}

TEST_F(GraphicsProbeTest, TheLargestSixelImageComesFromTheGraphicsAttributesOnly) {
  struct Case {
    std::string answer;
    std::optional<PixelSize> largest;
  };
  // Only status 0 with exactly two counts above 0 is taken: "1000" splits into one number,
  // "1000;1000;5" into three, and ParseCount refuses 0.
  const Case cases[] = {
      {"\x1b[?2;0;1000;1000S", PixelSize{1000, 1000}},  // xterm's default maxGraphicSize
      {"\x1b[?2;0;2000;1500S", PixelSize{2000, 1500}},
      {"\x1b[?2;0;16384;16384S", PixelSize{16384, 16384}},  // Konsole
      {"\x1b[?1;3;0S", std::nullopt},                       // mlterm: another item, a failure
      {"\x1b[?2;3;0S", std::nullopt},                       // the item, a failure
      {"\x1b[?2;0;1000S", std::nullopt},
      {"\x1b[?2;0;0;0S", std::nullopt},
      {"\x1b[?2;0;1000;1000;5S", std::nullopt},
      {"\x1b[?1;0;256S", std::nullopt},  // the colour registers
      {"", std::nullopt},                // no answer: the window alone bounds the picture
      {std::string(vt340Da1) + "\x1b[?2;0;1000;1000S", std::nullopt},  // too late
  };
  for (const Case& c : cases) {
    decoder_ = KeyDecoder();
    probe_ = GraphicsProbe(sent_);
    // The added DA1 answer ends the wait and selects sixel; in the last case it is the second one
    // and is ignored.
    Answer(c.answer + std::string(vt340Da1));
    EXPECT_EQ(probe_.LargestImage(GraphicsMethod::sixel), c.largest) << c.answer.substr(1);
    // Kitty's entry has no largestImageIn, so its slot is never filled.
    EXPECT_EQ(probe_.LargestImage(GraphicsMethod::kitty), std::nullopt) << c.answer.substr(1);
    EXPECT_STREQ(Name(probe_.Method()), "sixel");
  }
  // Failure statuses and replies about other items must still be taken as replies, not typed keys.
  // One check covers all cases, as keys_ is never cleared.
  EXPECT_EQ(keys_, std::vector<std::string>{});
}

TEST_F(GraphicsProbeTest, TheWindowsPixelSizeComesFromItsReportOnly) {
  struct Case {
    std::string answer;
    std::optional<PixelSize> pixels;
  };
  // Width and height are swapped from the reply's order. "-1" does parse as an int, and is refused
  // only because a count must be above 0.
  const Case cases[] = {
      {"\x1b[4;1080;1920t", PixelSize{1920, 1080}},
      {"\x1b[4;0;0t", std::nullopt},
      {"\x1b[4;1080t", std::nullopt},
      {"\x1b[8;25;80t", std::nullopt},  // the size in cells
      {"\x1b[4;-1;640t", std::nullopt},
  };
  for (const Case& c : cases) {
    probe_ = GraphicsProbe(sent_);
    Answer(c.answer + std::string(xtermDa1));
    EXPECT_EQ(probe_.windowPixels(), c.pixels) << c.answer.substr(1);
  }
}

TEST(GraphicsMethodTableTest, TheQueryAsksForKittyTheLargestSixelThePixelsThenTheAttributes) {
  // DA1 has to stay last: the probe ignores whatever arrives after its answer.
  EXPECT_EQ(GraphicsQuery(),
            "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[?2;4;0S\x1b[14t\x1b[c");
  // Every name forces its own method.
  for (const GraphicsMethodEntry& entry : GraphicsMethods()) {
    const Result<GraphicsPreference> preference =
        GraphicsPreferenceFor({std::string(entry.name), std::nullopt, std::nullopt, "xterm"});
    ASSERT_TRUE(preference.ok()) << entry.name;
    EXPECT_EQ(Name(*preference->method), entry.name);
    // Compares addresses, not contents: EntryOf must return the table's own element. For an
    // unmatched method it would fall back to the last entry, which this tells apart for kitty and
    // sixel.
    EXPECT_EQ(&EntryOf(entry.method), &entry) << entry.name;
  }
}

TEST(GraphicsPreferenceTest, TheEnvironmentSettlesTheMethodOrLeavesItToTheTerminal) {
  struct Case {
    std::string name;
    GraphicsEnvironment environment;
    std::optional<GraphicsMethod> method;
  };
  // The initialisers are positional: forced, tmux, sty, term, with colorterm left unset. An
  // expected nullopt means the terminal is to be asked.
  const std::vector<Case> cases = {
      {"a plain terminal",
       {std::nullopt, std::nullopt, std::nullopt, "xterm-256color"},
       std::nullopt},
      {"no TERM at all", {}, std::nullopt},
      {"forced kitty", {"kitty", std::nullopt, std::nullopt, "xterm"}, GraphicsMethod::kitty},
      {"forced sixel", {"sixel", std::nullopt, std::nullopt, "xterm"}, GraphicsMethod::sixel},
      {"forced braille",
       {"braille", std::nullopt, std::nullopt, "xterm-kitty"},
       GraphicsMethod::braille},
      {"forced sixel inside tmux",
       {"sixel", "/tmp/tmux-0/default,1,0", std::nullopt, "screen"},
       GraphicsMethod::sixel},
      {"an empty KORUMBA_GRAPHICS is not set",
       {"", std::nullopt, std::nullopt, "xterm"},
       std::nullopt},
      {"TMUX",
       {std::nullopt, "/tmp/tmux-0/default,1,0", std::nullopt, "xterm"},
       GraphicsMethod::braille},
      {"STY", {std::nullopt, std::nullopt, "1234.pts-0.host", "xterm"}, GraphicsMethod::braille},
      {"TERM screen",
       {std::nullopt, std::nullopt, std::nullopt, "screen.xterm-256color"},
       GraphicsMethod::braille},
      {"TERM tmux",
       {std::nullopt, std::nullopt, std::nullopt, "tmux-256color"},
       GraphicsMethod::braille},
      {"TERM that only holds screen",
       {std::nullopt, std::nullopt, std::nullopt, "xscreen"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<GraphicsPreference> preference = GraphicsPreferenceFor(c.environment);
    ASSERT_TRUE(preference.ok()) << c.name << ": " << preference.error();
    // Stops the test on a mismatch, so that the dereference below never meets an empty optional.
    ASSERT_EQ(preference->method.has_value(), c.method.has_value()) << c.name;
    if (c.method) {
      EXPECT_STREQ(Name(*preference->method), Name(*c.method)) << c.name;
    }
  }
}

TEST(GraphicsPreferenceTest, TrueBlackIsADirectColourUnlessOnly256ColoursAreKnown) {
  struct Case {
    std::optional<std::string> term, colorterm;
    TrueBlack trueBlack;
  };
  // Palette colour needs TERM to end in exactly "256color" and COLORTERM to be neither "truecolor"
  // nor "24bit"; an empty COLORTERM therefore counts like an unset one.
  const Case cases[] = {
      {"xterm-256color", std::nullopt, TrueBlack::palette256},
      {"screen-256color", "", TrueBlack::palette256},
      {"xterm-256color", "truecolor", TrueBlack::direct},
      {"xterm-256color", "24bit", TrueBlack::direct},
      {"xterm-kitty", "truecolor", TrueBlack::direct},
      {"xterm-kitty", std::nullopt, TrueBlack::direct},
      {"foot", std::nullopt, TrueBlack::direct},
      {"xterm", std::nullopt, TrueBlack::direct},
      {std::nullopt, std::nullopt, TrueBlack::direct},
      {"xterm-256colour", std::nullopt, TrueBlack::direct},
  };
  for (const Case& c : cases) {
    GraphicsEnvironment environment;
    environment.term = c.term;
    environment.colorterm = c.colorterm;
    const Result<GraphicsPreference> preference = GraphicsPreferenceFor(environment);
    ASSERT_TRUE(preference.ok());
    EXPECT_EQ(preference->trueBlack, c.trueBlack)
        << c.term.value_or("(no TERM)") << " " << c.colorterm.value_or("(no COLORTERM)");
  }
  // A forced method keeps the colours of the environment.
  EXPECT_EQ(
      GraphicsPreferenceFor({"sixel", std::nullopt, std::nullopt, "xterm-256color"})->trueBlack,
      TrueBlack::palette256);
}

TEST(GraphicsPreferenceTest, ABadForcedValueIsASpanishMessage) {
  // Names are compared whole and with case, so "Kitty" and "sixel " with its trailing space fail
  // instead of falling back to braille.
  for (std::string value : {"Kitty", "iterm", "sixel ", "none"}) {
    const Result<GraphicsPreference> preference =
        GraphicsPreferenceFor({value, std::nullopt, std::nullopt, "xterm"});
    EXPECT_FALSE(preference.ok()) << value;
    EXPECT_EQ(preference.error(), "KORUMBA_GRAPHICS=" + value +
                                      " no es válido: los valores posibles son kitty, sixel y "
                                      "braille");
  }
  // A value that would drive the terminal or break the line is shown written out.
  EXPECT_EQ(
      GraphicsPreferenceFor({"x\x1b]2;PWNED\a\n", std::nullopt, std::nullopt, "xterm"}).error(),
      "KORUMBA_GRAPHICS=x\\x1b]2;PWNED\\x07\\n no es válido: los valores posibles son "
      "kitty, sixel y braille");
  // Even inside tmux, where braille would be chosen anyway.
  EXPECT_FALSE(GraphicsPreferenceFor({"x", "/tmp/tmux", std::nullopt, "screen"}).ok());
}

}  // namespace
}  // namespace korumba
