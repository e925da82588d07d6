// Any byte stream through the terminal's key and reply decoder: whatever the split, the same
// events come out; every event is well formed; and the decoder never holds more than the
// longest sequence it keeps, however long a sequence runs on.
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "terminal/key_decoder.h"

namespace korumba {
namespace {

// The largest block allocated while measuring is on. The decoder keeps an unfinished sequence
// in a string of its own, so a sequence kept without bound would show up here as a block that
// grows with the input.
bool measuring = false;
std::size_t largestBlock = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (measuring && size > largestBlock) largestBlock = size;
}
void OnFree(const volatile void*) {}

// Room for the sequence kept, as a string doubles its buffer, and for the events of one byte.
constexpr std::size_t largestBlockAllowed = 4 * longestSequence;

bool IsUtf8Character(std::string_view bytes) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length != bytes.size()) return false;
  for (char c : bytes.substr(1)) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) return false;
  }
  return true;
}

bool IsKey(std::string_view bytes) {
  if (bytes.size() == 1) {
    const char c = bytes[0];
    // Any ASCII byte but the zero byte, Ctrl-C, Ctrl-P, Ctrl-Z, the new line and Delete, which
    // the decoder turns into other events.
    return c > 0 && c < 0x7f && c != 0x03 && c != 0x10 && c != 0x1a && c != '\n';
  }
  if (bytes.size() == 2 && bytes[0] == '\0') return true;
  return !bytes.empty() && IsUtf8Character(bytes);
}

void CheckEvents(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputEvent::Kind::key:
        Check(IsKey(event.bytes));
        break;
      case InputEvent::Kind::interrupt:
      case InputEvent::Kind::print:
      case InputEvent::Kind::suspend:
        Check(event.bytes.empty());
        break;
      case InputEvent::Kind::reply:
        Check(event.bytes.size() >= 2 && event.bytes[0] == '\x1b');
        Check(event.bytes.size() <= static_cast<std::size_t>(longestSequence));
        break;
    }
  }
}

void Append(std::vector<InputEvent>& to, std::vector<InputEvent> events) {
  to.insert(to.end(), std::make_move_iterator(events.begin()),
            std::make_move_iterator(events.end()));
}

// The stream byte by byte, measuring what the decoder allocates; then the time runs out.
std::vector<InputEvent> FeedByteByByte(std::string_view stream) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  largestBlock = 0;
  for (std::size_t at = 0; at < stream.size(); ++at) {
    measuring = true;
    std::vector<InputEvent> fromByte = decoder.Feed(stream.substr(at, 1));
    measuring = false;
    Append(events, std::move(fromByte));
  }
  Check(largestBlock <= largestBlockAllowed);
  Append(events, decoder.Timeout());
  return events;
}

// The stream in pieces of pieceSize bytes, the time running out after each piece when
// timeouts is set, as when the bytes of a sequence arrive too far apart, and the time for a
// reply too when replyTimeouts is set.
std::vector<InputEvent> FeedInPieces(std::string_view stream, std::size_t pieceSize, bool timeouts,
                                     bool replyTimeouts) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
    Append(events, decoder.Feed(stream.substr(at, pieceSize)));
    if (timeouts) {
      Append(events, decoder.Timeout());
      Check(!decoder.HasPendingSequence());
    }
    if (replyTimeouts) {
      Check(decoder.ReplyTimeout().empty());
      Check(decoder.HasPendingSequence() || !decoder.AwaitsReply());
    }
  }
  Append(events, decoder.Timeout());
  Check(decoder.ReplyTimeout().empty());
  Check(!decoder.HasPendingSequence() && !decoder.AwaitsReply());
  return events;
}

}  // namespace
}  // namespace korumba

// The first byte sets the size of the pieces (its low four bits), whether the time runs out
// between them (its high bit) and whether the time for a reply does (the next bit); the rest
// is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  static const int installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  Check(installed != 0);
  if (size == 0) return 0;
  const std::size_t pieceSize = (data[0] & 15) + 1;
  const bool timeouts = (data[0] & 0x80) != 0;
  const bool replyTimeouts = (data[0] & 0x40) != 0;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

  KeyDecoder decoder;
  std::vector<InputEvent> events = decoder.Feed(stream);
  Append(events, decoder.Timeout());
  Check(!decoder.HasPendingSequence());
  CheckEvents(events);

  Check(FeedByteByByte(stream) == events);
  const std::vector<InputEvent> fromPieces =
      FeedInPieces(stream, pieceSize, timeouts, replyTimeouts);
  CheckEvents(fromPieces);
  if (!timeouts && !replyTimeouts) Check(fromPieces == events);
  return 0;
}
