#include "terminal/input_queue.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "display/terminal.h"

namespace korumba {
namespace {

using Clock = InputQueue::Clock;

// A queue driven as the terminal's loop drives it: bytes in, every piece decoded and its keys
// held, the replies noted, the deadlines settled at the time the test says.
class InputQueueTest : public ::testing::Test {
 protected:
  void Read(std::string_view bytes) {
    queue_.Add(bytes);
    Decode();
  }
  void Decode() {
    while (auto events = queue_.DecodePiece(now_)) Act(*events);
  }
  void Wait(Clock::duration duration) {
    now_ += duration;
    Act(queue_.Settle(now_));
  }
  std::vector<std::string> TakeKeys() {
    std::vector<std::string> keys;
    while (auto key = queue_.TakeKey()) keys.push_back(*key);
    return keys;
  }

  InputQueue queue_;
  Clock::time_point now_{};
  std::vector<std::string> replies_;
  int prints_ = 0;

 private:
  void Act(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
      if (event.kind == InputEvent::Kind::key) queue_.HoldKey(event.bytes);
      if (event.kind == InputEvent::Kind::reply) replies_.push_back(event.bytes);
      if (event.kind == InputEvent::Kind::print) ++prints_;
    }
  }
};

int SignalOfAdding(InputQueue& queue, std::string_view bytes) {
  try {
    queue.Add(bytes);
  } catch (const Interruption& interruption) {
    return interruption.signalNumber;
  }
  return 0;
}

TEST_F(InputQueueTest, CtrlCEndsAFloodBeforeTheKeysInFrontOfIt) {
  const std::string flood(mostHeldKeys - 1, 'a');
  Read(flood);
  ASSERT_TRUE(queue_.HoldsKeys());
  EXPECT_EQ(SignalOfAdding(queue_, std::string(1000, 'b') + "\x03" + "c"), SIGINT);
  // Nothing of the read that held the Ctrl-C is kept.
  Decode();
  EXPECT_EQ(TakeKeys().size(), flood.size());
  EXPECT_FALSE(queue_.CanDecode());
}

TEST_F(InputQueueTest, APrintHeldAmongKeysWaitsForTheKeysInFrontOfIt) {
  queue_.HoldKey("3");
  queue_.HoldPrint();
  queue_.HoldPrint();
  queue_.HoldKey("4");
  EXPECT_FALSE(queue_.TakePrint()) << "the 3 comes first";
  EXPECT_EQ(queue_.TakeKey(), "3");
  EXPECT_EQ(queue_.TakeKey(), std::nullopt) << "the print stands before the 4";
  EXPECT_TRUE(queue_.HoldsKeys());
  EXPECT_TRUE(queue_.TakePrint());
  EXPECT_FALSE(queue_.TakePrint()) << "two prints of the same screen are one";
  EXPECT_EQ(queue_.TakeKey(), "4");
  EXPECT_FALSE(queue_.HoldsKeys());
}

TEST_F(InputQueueTest, ALoneEscIsAKeyOnceItsTimeoutHasPassed) {
  Read("\x1b");
  EXPECT_FALSE(queue_.HoldsKeys());
  ASSERT_EQ(queue_.NextDeadline(), now_ + escapeTimeout);
  Wait(escapeTimeout - std::chrono::milliseconds(1));
  EXPECT_FALSE(queue_.HoldsKeys());
  Wait(std::chrono::milliseconds(1));
  EXPECT_EQ(TakeKeys(), std::vector<std::string>{"\x1b"});

  // Within the timeout, the same Esc starts a key's sequence.
  Read("\x1b");
  Wait(escapeTimeout / 2);
  Read("[A");
  EXPECT_EQ(TakeKeys(), std::vector<std::string>{std::string("\0H", 2)});
  EXPECT_EQ(queue_.NextDeadline(), std::nullopt);
}

TEST_F(InputQueueTest, AReplySplitAcrossReadsIsOneReplyAndNoKeys) {
  Read("\x1b_Gi=31;");
  Wait(escapeTimeout * 2);
  Read("OK\x1b");
  Read("\\x");
  EXPECT_EQ(replies_, std::vector<std::string>{"\x1b_Gi=31;OK\x1b\\"});
  EXPECT_EQ(TakeKeys(), std::vector<std::string>{"x"});
  EXPECT_EQ(queue_.NextDeadline(), std::nullopt);
}

TEST_F(InputQueueTest, AReplyWhoseRestNeverComesIsGivenUpAndTheKeysAfterItCount) {
  Read("\x1b[?62;4");
  // An unfinished control sequence is dropped at the Esc timeout.
  Wait(escapeTimeout);
  EXPECT_EQ(queue_.NextDeadline(), std::nullopt);
  Read("c1");
  EXPECT_TRUE(replies_.empty());
  EXPECT_EQ(TakeKeys(), (std::vector<std::string>{"c", "1"}));

  // A string waits for its end until the reply timeout, counted from its start, however many of
  // its bytes come meanwhile.
  Read("\x1b_Gi=31;O");
  ASSERT_EQ(queue_.NextDeadline(), now_ + replyTimeout);
  Wait(replyTimeout - std::chrono::milliseconds(1));
  Read("K");
  Wait(std::chrono::milliseconds(1));
  EXPECT_EQ(queue_.NextDeadline(), std::nullopt);
  Read("yes\r");
  EXPECT_TRUE(replies_.empty());
  EXPECT_EQ(TakeKeys(), (std::vector<std::string>{"y", "e", "s", "\r"}));
}

TEST_F(InputQueueTest, APasteGivesItsTextOnly) {
  Read("\x1b[200~ab\x1b[A\r\x10\x1a");
  Read("ñ\x1b[201~\r");
  EXPECT_EQ(TakeKeys(), (std::vector<std::string>{"a", "b", "ñ", "\r"}));
  EXPECT_EQ(prints_, 0);
  EXPECT_EQ(SignalOfAdding(queue_, "\x1b[200~a\x03\x1b[201~"), SIGINT);
}

TEST_F(InputQueueTest, WhatIsHeldIsCapped) {
  // Bytes are taken until mostUndecodedBytes are held, then the caller stops reading.
  const std::string block(bytesDecodedAtOnce, 'k');
  size_t added = 0;
  while (queue_.HasRoom()) {
    queue_.Add(block);
    added += block.size();
  }
  EXPECT_EQ(added, mostUndecodedBytes);
  // Decoding stops once mostHeldKeys keys are held; taking them makes room.
  Decode();
  EXPECT_FALSE(queue_.CanDecode());
  EXPECT_EQ(TakeKeys().size(), mostHeldKeys);
  EXPECT_TRUE(queue_.CanDecode());
  size_t keys = mostHeldKeys;
  while (queue_.CanDecode()) {
    Decode();
    keys += TakeKeys().size();
  }
  EXPECT_EQ(keys, mostUndecodedBytes);
  EXPECT_TRUE(queue_.HasRoom());
}

}  // namespace
}  // namespace korumba
