// The terminal's input between its reads and the keys the program takes: the bytes read and not
// yet decoded, the key decoder with its Esc and reply deadlines, and the keys decoded and not yet
// taken. It makes no system call and reads no clock: the caller tells it the time.
#ifndef KORUMBA_TERMINAL_INPUT_QUEUE_H_
#define KORUMBA_TERMINAL_INPUT_QUEUE_H_

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace korumba {

// Long enough for the bytes of one key to arrive together even over a slow link, short enough
// that a lone Esc feels immediate.
constexpr auto escapeTimeout = std::chrono::milliseconds(50);
// How long the rest of a terminal's reply may come after its start, over a slow link too.
constexpr auto replyTimeout = std::chrono::milliseconds(500);
// A flood of input is read on while its keys are taken, so that a Ctrl-C after it is seen at
// once; these bound what is held meanwhile: the bytes read and not yet decoded, the bytes
// decoded at once, and the keys decoded and not yet taken.
constexpr size_t mostUndecodedBytes = 16 * 1024 * 1024;
constexpr size_t bytesDecodedAtOnce = 64 * 1024;
constexpr size_t mostHeldKeys = 64 * 1024;

class InputQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // Returns whether the bytes not decoded yet leave room to add more: fewer than
  // mostUndecodedBytes.
  bool HasRoom() const;

  // Holds bytes as they were read. Throws Interruption{SIGINT}, holding none of them, when they
  // contain a Ctrl-C: raw mode delivers it as a byte that means the same wherever it stands, so
  // it ends the program before the keys in front of it, however many.
  void Add(std::string_view bytes);

  // Decodes the next bytesDecodedAtOnce of the bytes not decoded yet and returns their events in
  // order, keys among them, for the caller to act on (HoldKey keeps a key). Returns nullopt when
  // no byte is left to decode or mostHeldKeys keys are held. The call that finds the last byte
  // decoded starts, from now, the Esc timeout while the decoder holds an unfinished sequence, and
  // the reply timeout once it begins to wait for the rest of a reply.
  std::optional<std::vector<InputEvent>> DecodePiece(Clock::time_point now);

  // Returns whether bytes are left to decode and there is room for their keys.
  bool CanDecode() const;

  // Acts on the deadlines passed at now: once the Esc timeout is over, a pending lone Esc
  // becomes the Esc key and any other unfinished sequence is dropped; once the reply timeout is
  // over, the rest of the reply is given up. Returns the events this completes.
  std::vector<InputEvent> Settle(Clock::time_point now);

  // Returns the earliest deadline that Settle waits for, nullopt for none.
  std::optional<Clock::time_point> NextDeadline() const;

  // Keeps key until TakeKey; the keys are taken in the order they were held.
  void HoldKey(std::string key);
  // Keeps a Ctrl-P in its place among the keys held, for a print of the screen that the keys in
  // front of it have made; a Ctrl-P right behind another prints the same screen, and is the same
  // print.
  void HoldPrint();
  // Returns whether keys or prints are held.
  bool HoldsKeys() const { return !keys_.empty(); }
  // Forgets the first thing held when it is a print, and returns whether it was.
  bool TakePrint();
  // Returns the first key held and forgets it; nullopt when none is held or a print comes first.
  std::optional<std::string> TakeKey();

 private:
  void SetReplyDeadline(Clock::time_point now);

  KeyDecoder decoder_;
  // The bytes read and not decoded yet, from undecodedFrom_ on.
  std::string undecoded_;
  size_t undecodedFrom_ = 0;
  // The keys held; an empty one stands for a print, as no key is empty.
  std::deque<std::string> keys_;
  std::optional<Clock::time_point> escapeDeadline_;
  // When the decoder stops waiting for the rest of a reply.
  std::optional<Clock::time_point> replyDeadline_;
};

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_INPUT_QUEUE_H_
