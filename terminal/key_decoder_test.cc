#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace korumba {
namespace {

using namespace std::string_literals;
using Events = std::vector<InputEvent>;

InputEvent Key(std::string bytes) { return {InputEvent::Kind::key, std::move(bytes)}; }
InputEvent Reply(std::string bytes) { return {InputEvent::Kind::reply, std::move(bytes)}; }
InputEvent Interrupt() { return {InputEvent::Kind::interrupt, ""}; }
InputEvent Print() { return {InputEvent::Kind::print, ""}; }
InputEvent Suspend() { return {InputEvent::Kind::suspend, ""}; }

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace

// Lets a failing comparison show the events readably.
void PrintTo(const InputEvent& event, std::ostream* out) {
  static const char* kinds[] = {"key", "interrupt", "reply", "print", "suspend"};
  *out << kinds[static_cast<int>(event.kind)] << "(\"" << Printable(event.bytes) << "\")";
}

namespace {

Events FeedByteByByte(KeyDecoder& decoder, const std::string& bytes) {
  Events events;
  for (char byte : bytes) {
    for (InputEvent& event : decoder.Feed(std::string(1, byte))) events.push_back(event);
  }
  return events;
}

struct Case {
  std::string bytes;
  Events events;
};

// Each case is fed whole and then byte by byte: a terminal may deliver a sequence split anyhow.
void ExpectDecoded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    KeyDecoder whole;
    EXPECT_EQ(whole.Feed(c.bytes), c.events) << Printable(c.bytes);
    EXPECT_FALSE(whole.HasPendingSequence()) << Printable(c.bytes);
    KeyDecoder split;
    EXPECT_EQ(FeedByteByByte(split, c.bytes), c.events) << Printable(c.bytes) << " byte by byte";
  }
}

TEST(KeyDecoderTest, CharactersEnterAndBackspace) {
  ExpectDecoded({
      {"a", {Key("a")}},
      {"Z~ ", {Key("Z"), Key("~"), Key(" ")}},
      {"\r", {Key("\r")}},
      {"\n", {Key("\r")}},
      {"\r\n", {Key("\r")}},  // one Enter, as a paste of a line gives it
      {"\r\r", {Key("\r"), Key("\r")}},
      {"\n\n", {Key("\r"), Key("\r")}},
      {"\r\n\n", {Key("\r"), Key("\r")}},
      {"\x7f", {Key("\b")}},
      {"\x08", {Key("\b")}},
      // Other control keys are themselves, as the PC gives them; a zero byte is nothing.
      {"\t\x01\x1c\x1d"s + '\0', {Key("\t"), Key("\x01"), Key("\x1c"), Key("\x1d")}},
  });
}

TEST(KeyDecoderTest, SpecialKeysAsScanCodes) {
  ExpectDecoded({
      {"\x1b[A", {Key("\0H"s)}},      {"\x1b[B", {Key("\0P"s)}},
      {"\x1b[C", {Key("\0M"s)}},      {"\x1b[D", {Key("\0K"s)}},
      {"\x1bOA", {Key("\0H"s)}},      {"\x1bOB", {Key("\0P"s)}},
      {"\x1bOC", {Key("\0M"s)}},      {"\x1bOD", {Key("\0K"s)}},
      {"\x1b[1D", {Key("\0K"s)}},     {"\x1b[H", {Key("\0G"s)}},
      {"\x1b[F", {Key("\0O"s)}},      {"\x1bOH", {Key("\0G"s)}},
      {"\x1bOF", {Key("\0O"s)}},      {"\x1b[1~", {Key("\0G"s)}},
      {"\x1b[7~", {Key("\0G"s)}},     {"\x1b[4~", {Key("\0O"s)}},
      {"\x1b[8~", {Key("\0O"s)}},     {"\x1b[2~", {Key("\0R"s)}},
      {"\x1b[3~", {Key("\0S"s)}},     {"\x1b[5~", {Key("\0I"s)}},
      {"\x1b[6~", {Key("\0Q"s)}},     {"\x1bOP", {Key("\0;"s)}},
      {"\x1bOQ", {Key("\0<"s)}},      {"\x1bOR", {Key("\0="s)}},
      {"\x1bOS", {Key("\0>"s)}},      {"\x1b[11~", {Key("\0;"s)}},
      {"\x1b[14~", {Key("\0>"s)}},    {"\x1b[[A", {Key("\0;"s)}},
      {"\x1b[[E", {Key("\0?"s)}},     {"\x1b[15~", {Key("\0?"s)}},
      {"\x1b[17~", {Key("\0@"s)}},    {"\x1b[18~", {Key("\0A"s)}},
      {"\x1b[19~", {Key("\0B"s)}},    {"\x1b[20~", {Key("\0C"s)}},
      {"\x1b[21~", {Key("\0D"s)}},    {"\x1b[23~", {Key("\0\x85"s)}},
      {"\x1b[24~", {Key("\0\x86"s)}}, {"a\x1b[Db", {Key("a"), Key("\0K"s), Key("b")}},
  });
}

TEST(KeyDecoderTest, Utf8CharacterIsOneKey) {
  ExpectDecoded({
      {"ñ", {Key("ñ")}},
      {"€", {Key("€")}},
      {"\xf0\x9f\x98\x80", {Key("\xf0\x9f\x98\x80")}},
      {"añb", {Key("a"), Key("ñ"), Key("b")}},
      // Malformed: stray continuation, overlong form, surrogate, bytes that never lead; a cut
      // character gives way to the byte that cut it.
      {"\x80\xbf\xff\xfe", {}},
      {"\xc0\xaf", {}},
      {"\xed\xa0\x80", {}},
      {"\xf4\x90\x80\x80", {}},
      {"\xc3"
       "a",
       {Key("a")}},
      {"\xe2\x82\r", {Key("\r")}},
  });
}

TEST(KeyDecoderTest, CtrlCIsAnInterruptEvenInsideASequence) {
  ExpectDecoded({
      {"\x03", {Interrupt()}},
      {"a\x03"
       "b",
       {Key("a"), Interrupt(), Key("b")}},
      {"\x1b[1\x03"
       "A",
       {Interrupt(), Key("A")}},
      {"\x1b_Gi=1\x03", {Interrupt()}},
  });
}

TEST(KeyDecoderTest, CtrlPIsAPrintAndNoKey) {
  ExpectDecoded({
      {"\x10", {Print()}},
      {"a\x10\x10"
       "b",
       {Key("a"), Print(), Print(), Key("b")}},
      // It cuts a sequence short as any control byte does, and is not lost with it.
      {"\x1b[1\x10"
       "A",
       {Print(), Key("A")}},
      {"\x1b\x10", {Key("\x1b"), Print()}},
  });
}

TEST(KeyDecoderTest, CtrlZIsASuspendButInsideAStringWhichItCancels) {
  ExpectDecoded({
      {"\x1a", {Suspend()}},
      {"a\x1a"
       "b",
       {Key("a"), Suspend(), Key("b")}},
      {"\x1b[1\x1a"
       "A",
       {Suspend(), Key("A")}},
      {"\x1b_Gi=1\x1a"
       "b",
       {Key("b")}},
  });
}

TEST(KeyDecoderTest, KeysHeldWithAModifierCountAsTheKeyAlone) {
  ExpectDecoded({
      {"\x1b[1;5D", {Key("\0K"s)}},  // Ctrl-Left
      {"\x1b[1;2A", {Key("\0H"s)}},  // Shift-Up
      {"\x1b[3;5~", {Key("\0S"s)}},  // Ctrl-Delete
      {"\x1b[1;5Dx", {Key("\0K"s), Key("x")}},
  });
}

TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
  ExpectDecoded({
      {"\x1b[99~", {}},
      {"\x1b[Z", {}},  // Shift-Tab
      {"\x1bOx", {}},
      {"\x1b[[Z", {}},
      {"\x1b"
       "a",
       {}},  // Alt-a
      {"\x1b[200~", {}},
  });
}

TEST(KeyDecoderTest, EscFollowedByWhatCannotContinueItStandsAlone) {
  ExpectDecoded({
      {"\x1b\x1b[A", {Key("\x1b"), Key("\0H"s)}},
      {"\x1b\r", {Key("\x1b"), Key("\r")}},
      {"\x1bñ", {Key("\x1b"), Key("ñ")}},
      // A sequence cut short by a control byte or a new Esc: the rest is taken afresh.
      {"\x1b[1\rq", {Key("\r"), Key("q")}},
      {"\x1b[1\x1b[B", {Key("\0P"s)}},
      {"\x1b_Gab\x1b[C", {Key("\0M"s)}},
      {"\x1b_Gab\x18x", {Key("x")}},
  });
}

TEST(KeyDecoderTest, TerminalRepliesAreSeparatedFromKeys) {
  std::vector<std::string> replies = {
      "\x1b[?62;4;22c",
      "\x1b[>1;4000;0c",
      "\x1b[8;25;80t",
      "\x1b[4;480;640t",
      "\x1b[12;40R",
      "\x1b[0n",
      "\x1b[?2026;2$y",
      "\x1b[?2;0;1000;1000S",  // the largest sixel image
      "\x1b[?1;3;0S",
      "\x1b_Gi=31;OK\x1b\\",
      "\x1bP>|xterm(367)\x1b\\",
      "\x1b]11;rgb:0000/0000/0000\x07",
  };
  std::vector<Case> cases;
  for (const std::string& reply : replies) {
    cases.push_back({reply, {Reply(reply)}});
    cases.push_back({"a" + reply + "\r", {Key("a"), Reply(reply), Key("\r")}});
  }
  ExpectDecoded(cases);
}

TEST(KeyDecoderTest, LoneEscIsAKeyOnlyAfterTheTimeout) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b"), Events{});
  EXPECT_TRUE(decoder.HasPendingSequence());
  EXPECT_EQ(decoder.Timeout(), Events{Key("\x1b")});
  EXPECT_FALSE(decoder.HasPendingSequence());
  EXPECT_EQ(decoder.Timeout(), Events{});
  // Bytes after the timeout are keys of their own.
  EXPECT_EQ(decoder.Feed("a["), (Events{Key("a"), Key("[")}));
  EXPECT_FALSE(decoder.AwaitsReply());
}

TEST(KeyDecoderTest, TimeoutDropsAnUnfinishedSequenceButAString) {
  for (std::string unfinished : {"\x1b[", "\x1b[1;", "\x1bO", "\xe2\x82", "\x1b[M!"}) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed(unfinished), Events{}) << Printable(unfinished);
    EXPECT_TRUE(decoder.HasPendingSequence()) << Printable(unfinished);
    EXPECT_EQ(decoder.Timeout(), Events{}) << Printable(unfinished);
    EXPECT_EQ(decoder.Feed("A"), Events{Key("A")}) << Printable(unfinished);
  }
  // A string only a terminal sends: it waits for its end until the reply's time is up.
  for (std::string unfinished : {"\x1b_Gi=1", "\x1b_G\x1b"}) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed(unfinished), Events{}) << Printable(unfinished);
    EXPECT_FALSE(decoder.HasPendingSequence()) << Printable(unfinished);
    EXPECT_TRUE(decoder.AwaitsReply()) << Printable(unfinished);
    EXPECT_EQ(decoder.Timeout(), Events{}) << Printable(unfinished);
    EXPECT_EQ(decoder.ReplyTimeout(), Events{}) << Printable(unfinished);
    EXPECT_FALSE(decoder.AwaitsReply()) << Printable(unfinished);
    EXPECT_EQ(decoder.Feed("A"), Events{Key("A")}) << Printable(unfinished);
  }
}

// A reply that comes in pieces further apart than the Esc timeout: the Esc alone, then the rest.
TEST(KeyDecoderTest, AReplyWhoseEscCameAloneIsStillAReply) {
  const std::string kitty = "\x1b_Gi=31;EINVAL:x\x1b\\";
  const std::string attributes = "\x1b[?62;4c";
  for (const std::string& reply : {kitty, attributes, "\x1b[4;600;800t"s}) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed("\x1b"), Events{});
    EXPECT_EQ(decoder.Timeout(), Events{Key("\x1b")});
    EXPECT_TRUE(decoder.AwaitsReply());
    EXPECT_EQ(decoder.Feed(reply.substr(1) + "5"), (Events{Reply(reply), Key("5")}))
        << Printable(reply);
  }
  // A string waits for its end across an Esc timeout.
  KeyDecoder pieces;
  EXPECT_EQ(pieces.Feed(kitty.substr(0, 8)), Events{});
  EXPECT_EQ(pieces.Timeout(), Events{});
  EXPECT_EQ(pieces.Feed(kitty.substr(8)), Events{Reply(kitty)});
  // Once the time for a reply is up, they are keys.
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  decoder.Timeout();
  EXPECT_EQ(decoder.ReplyTimeout(), Events{});
  EXPECT_EQ(decoder.Feed("_G"), (Events{Key("_"), Key("G")}));
}

TEST(KeyDecoderTest, OldStyleMouseReportsAreSwallowed) {
  ExpectDecoded({
      {"\x1b[M !!", {}},
      {"a\x1b[M#\xff\x80"
       "b",
       {Key("a"), Key("b")}},
      // A report's bytes may be anything, Esc and M too.
      {"\x1b[M\x1b[M\x1b[A", {Key("\0H"s)}},
      // Esc [ M after parameters is no report, and no key.
      {"\x1b[1Mx", {Key("x")}},
  });
}

TEST(KeyDecoderTest, APasteIsTextOnly) {
  ExpectDecoded({
      {"\x1b[200~34.5\r\n\x10\x1a\x1b[A\x1b\x1b\t\x7f\xc3\xb1\x1b[201~\r",
       {Key("3"), Key("4"), Key("."), Key("5"), Key("\xc3\xb1"), Key("\r")}},
      // Ctrl-C ends the program even in a paste.
      {"\x1b[200~a\x03"
       "b\x1b[201~",
       {Key("a"), Interrupt(), Key("b")}},
      // An end without a start is nothing.
      {"\x1b[201~\x10", {Print()}},
  });
  // An Esc alone in a paste is no key either.
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b[200~\x1b"), Events{});
  EXPECT_EQ(decoder.Timeout(), Events{});
  EXPECT_EQ(decoder.Feed("\x1b[201~\x10"), Events{Print()});
}

TEST(KeyDecoderTest, OverlongSequenceIsSwallowedAndDropped) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b[" + std::string(1000, '1') + "Ax"), Events{Key("x")});
  EXPECT_EQ(decoder.Feed("\x1b[?" + std::string(1000, '1') + "cy"), Events{Key("y")});
  EXPECT_EQ(decoder.Feed("\x1b_G" + std::string(1000, 'a') + "\x1b\\z"), Events{Key("z")});
  // A reply just within the limit still comes through whole.
  std::string longest = "\x1b_G" + std::string(longestSequence - 5, 'a') + "\x1b\\";
  EXPECT_EQ(decoder.Feed(longest), Events{Reply(longest)});
}

bool IsWellFormedKey(const std::string& key) {
  if (key.size() == 1) {
    unsigned char c = key[0];
    return c > 0 && c < 0x7f && c != 0x03 && c != 0x10 && c != 0x1a && c != 0x0a;
  }
  if (key.size() == 2 && key[0] == '\0') return true;
  unsigned char lead = key[0];
  size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length != key.size()) return false;
  for (size_t i = 1; i < key.size(); ++i) {
    if ((key[i] & 0xc0) != 0x80) return false;
  }
  return true;
}

// Random bytes, weighted towards the ones that start and shape sequences, in random splits and
// with random timeouts: every key that comes out is a key, never a stray byte of a sequence.
TEST(KeyDecoderTest, AnyByteStreamGivesOnlyWellFormedKeys) {
  std::mt19937 random(12345);
  const std::string interesting = "\x1b[O_P]\\;?0123456789~ABCDHF\x07\x18\r\n\x80\xc3\xe2\xf0\x9f";
  KeyDecoder decoder;
  int keys = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    for (int n = random() % 8; n > 0; --n) {
      chunk += random() % 2 ? interesting[random() % interesting.size()]
                            : static_cast<char>(random() % 256);
    }
    Events events = decoder.Feed(chunk);
    if (random() % 4 == 0) {
      for (InputEvent& event : decoder.Timeout()) events.push_back(event);
    }
    for (const InputEvent& event : events) {
      if (event.kind != InputEvent::Kind::key) continue;
      ++keys;
      ASSERT_TRUE(IsWellFormedKey(event.bytes)) << Printable(event.bytes);
    }
  }
  EXPECT_GT(keys, 0);
}

}  // namespace
}  // namespace korumba
