#include "terminal/key_decoder.h"

#include <optional>

#include "base/utf8.h"
#include "display/terminal.h"

namespace korumba {
namespace {

constexpr unsigned char escapeByte = 0x1b;
constexpr unsigned char printByte = 0x10;
constexpr unsigned char bellByte = 0x07;
constexpr unsigned char cancelByte = 0x18;
constexpr unsigned char substituteByte = 0x1a;

// Bracketed paste: the terminal puts what is pasted between these.
constexpr std::string_view pasteStart = "\x1b[200~";
constexpr std::string_view pasteEnd = "\x1b[201~";
// An old-style mouse report is Esc [ M and three bytes of button and place.
constexpr int mouseReportBytes = 3;

// Text as a paste may give it: a printable ASCII character or a UTF-8 character beyond ASCII.
bool IsText(std::string_view key) {
  const unsigned char first = key.empty() ? 0 : key[0];
  return key.size() == 1 ? first >= 0x20 && first < 0x7f : first >= 0xc2;
}

std::string ExtendedKey(char scanCode) { return std::string{'\0', scanCode}; }

bool IsFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }
bool IsParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3f; }

// Scan codes of the keys that xterm-like terminals send as Esc [ or Esc O and one letter: up,
// down, right, left, Home, End, and F1 to F4.
std::optional<char> LetterKeyScanCode(char letter) {
  constexpr std::string_view letters = "ABCDHFPQRS";
  constexpr std::string_view scanCodes = "HPMKGO;<=>";
  size_t at = letters.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return scanCodes[at];
}

// Scan codes of the keys sent as Esc [ number ~ (VT220 style, also used by xterm and rxvt).
std::optional<char> TildeKeyScanCode(std::string_view number) {
  struct Entry {
    std::string_view number;
    char scanCode;
  };
  static constexpr Entry entries[] = {
      {"1", 'G'},  {"7", 'G'},  {"4", 'O'},  {"8", 'O'},     {"2", 'R'},
      {"3", 'S'},  {"5", 'I'},  {"6", 'Q'},  {"11", ';'},    {"12", '<'},
      {"13", '='}, {"14", '>'}, {"15", '?'}, {"17", '@'},    {"18", 'A'},
      {"19", 'B'}, {"20", 'C'}, {"21", 'D'}, {"23", '\x85'}, {"24", '\x86'},
  };
  for (const Entry& entry : entries) {
    if (entry.number == number) return entry.scanCode;
  }
  return std::nullopt;
}

// The key that a whole Esc [ or Esc O sequence stands for. A key held with Shift, Ctrl or Alt
// carries a second, modifier parameter ("Esc [ 1 ; 5 D"); it counts as the key itself, so that
// it too ends a wait.
std::optional<std::string> SequenceKey(std::string_view sequence) {
  char introducer = sequence[1];
  char final = sequence.back();
  std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  parameters = parameters.substr(0, parameters.find(';'));
  if (final == '~' && introducer == '[') {
    if (auto scanCode = TildeKeyScanCode(parameters)) return ExtendedKey(*scanCode);
    return std::nullopt;
  }
  if (parameters.empty() || (introducer == '[' && parameters == "1")) {
    if (auto scanCode = LetterKeyScanCode(final)) return ExtendedKey(*scanCode);
  }
  return std::nullopt;
}

// Control sequences that only a terminal sends, as the answer to a query: private parameters
// (device attributes "Esc [ ? 62 ; 4 c", mode reports), and the reports of device status,
// cursor position and window size ("Esc [ 8 ; 25 ; 80 t").
bool IsReplySequence(std::string_view sequence) {
  if (sequence[1] != '[') return false;
  unsigned char first = sequence.size() > 3 ? sequence[2] : 0;
  if (first >= 0x3c && first <= 0x3f) return true;
  std::string_view replyFinals = "cnRty";
  return replyFinals.find(sequence.back()) != std::string_view::npos;
}

}  // namespace

std::vector<InputEvent> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<InputEvent> events;
  for (char byte : bytes) DecodeByte(static_cast<unsigned char>(byte), events);
  return events;
}

std::vector<InputEvent> KeyDecoder::Timeout() {
  std::vector<InputEvent> events;
  if (state_ == State::escape) {
    Finish(InputEvent::Kind::key, std::string(escapeKey), events);
    escapeTimedOut_ = true;
  } else if (HasPendingSequence()) {
    Drop();
  }
  return events;
}

std::vector<InputEvent> KeyDecoder::ReplyTimeout() {
  if (state_ == State::string || state_ == State::stringEscape) Drop();
  escapeTimedOut_ = false;
  return {};
}

bool KeyDecoder::HasPendingSequence() const {
  return state_ != State::ground && state_ != State::string && state_ != State::stringEscape;
}

bool KeyDecoder::AwaitsReply() const {
  return state_ == State::string || state_ == State::stringEscape || escapeTimedOut_;
}

void KeyDecoder::DecodeByte(unsigned char byte, std::vector<InputEvent>& events) {
  bool sameEnter = afterCarriageReturn_ && byte == '\n';
  afterCarriageReturn_ = false;
  const bool afterLoneEscape = escapeTimedOut_;
  escapeTimedOut_ = false;
  if (byte == interruptByte) {
    Drop();
    Emit(InputEvent::Kind::interrupt, "", events);
    return;
  }
  switch (state_) {
    case State::ground:
      // A reply whose Esc came too long before the rest to be taken with it: the terminal
      // answers with Esc _ or Esc [, which a user hardly types.
      if (afterLoneEscape && (byte == '[' || byte == '_')) {
        Begin(State::escape, escapeByte);
        DecodeAfterEscape(byte, events);
      } else if (!sameEnter) {
        DecodeInGround(byte, events);
      }
      break;
    case State::mouseReport:
      if (--mouseBytesLeft_ == 0) Drop();
      break;
    case State::escape:
      DecodeAfterEscape(byte, events);
      break;
    case State::controlSequence:
    case State::linuxFunction:
      DecodeInControlSequence(byte, events);
      break;
    case State::string:
    case State::stringEscape:
      DecodeInString(byte, events);
      break;
    case State::utf8:
      DecodeInUtf8(byte, events);
      break;
  }
}

void KeyDecoder::DecodeInGround(unsigned char byte, std::vector<InputEvent>& events) {
  if (byte == escapeByte) {
    Begin(State::escape, byte);
  } else if (byte == '\r' || byte == '\n') {
    afterCarriageReturn_ = byte == '\r';
    Emit(InputEvent::Kind::key, "\r", events);
  } else if (byte == 0x7f || byte == 0x08) {
    Emit(InputEvent::Kind::key, "\b", events);
  } else if (byte == printByte) {
    Emit(InputEvent::Kind::print, "", events);
  } else if (byte == substituteByte) {
    Emit(InputEvent::Kind::suspend, "", events);
  } else if (byte > 0 && byte < 0x7f) {
    // Printable ASCII, and the other control keys (Tab, Ctrl-A, ...) as the PC gives them.
    Emit(InputEvent::Kind::key, std::string(1, static_cast<char>(byte)), events);
  } else if (const int length = Utf8SequenceLength(byte); length > 1) {
    Begin(State::utf8, byte);
    utf8Remaining_ = length - 1;
  }
}

void KeyDecoder::DecodeAfterEscape(unsigned char byte, std::vector<InputEvent>& events) {
  switch (byte) {
    case '[':
    case 'O':
      state_ = State::controlSequence;
      Keep(byte);
      return;
    case '_':  // application program command: kitty's graphics replies
    case 'P':  // device control string
    case ']':  // operating system command
    case 'X':  // start of string
    case '^':  // privacy message
      state_ = State::string;
      Keep(byte);
      return;
    case escapeByte:  // the first Esc stood alone; the second may start a sequence
      Finish(InputEvent::Kind::key, std::string(escapeKey), events);
      Begin(State::escape, byte);
      return;
  }
  if (byte >= 0x20 && byte < 0x7f) {
    Drop();  // Alt and a character: no key of the PC's here
  } else {
    Finish(InputEvent::Kind::key, std::string(escapeKey), events);
    DecodeInGround(byte, events);
  }
}

void KeyDecoder::DecodeInControlSequence(unsigned char byte, std::vector<InputEvent>& events) {
  if (state_ == State::linuxFunction) {
    bool isFunctionKey = byte >= 'A' && byte <= 'E';
    Finish(InputEvent::Kind::key,
           isFunctionKey ? ExtendedKey(static_cast<char>(';' + byte - 'A')) : "", events);
    return;
  }
  if (byte == '[' && pending_ == "\x1b[") {
    state_ = State::linuxFunction;
  } else if (byte == 'M' && pending_ == "\x1b[") {
    state_ = State::mouseReport;
    mouseBytesLeft_ = mouseReportBytes;
  } else if (IsParameterOrIntermediate(byte)) {
    Keep(byte);
  } else if (IsFinalByte(byte)) {
    Keep(byte);
    if (pending_ == pasteStart || pending_ == pasteEnd) {
      inPaste_ = pending_ == pasteStart;
      return Drop();
    }
    if (auto key = SequenceKey(pending_)) return Finish(InputEvent::Kind::key, *key, events);
    if (IsReplySequence(pending_)) return Finish(InputEvent::Kind::reply, pending_, events);
    Drop();
  } else if (byte == escapeByte) {
    Drop();
    Begin(State::escape, byte);
  } else {
    // A control byte or a non-ASCII byte cannot be part of the sequence: it was cut short, and
    // the byte is taken on its own so that a key typed then is not lost.
    Drop();
    DecodeInGround(byte, events);
  }
}

void KeyDecoder::DecodeInString(unsigned char byte, std::vector<InputEvent>& events) {
  if (state_ == State::stringEscape) {
    if (byte == '\\') {
      Keep(byte);
      return Finish(InputEvent::Kind::reply, pending_, events);
    }
    // An Esc that does not end the string starts something new: the string was cut short.
    Drop();
    Begin(State::escape, escapeByte);
    return DecodeAfterEscape(byte, events);
  }
  if (byte == escapeByte) {
    state_ = State::stringEscape;
    Keep(byte);
  } else if (byte == bellByte) {
    Keep(byte);
    Finish(InputEvent::Kind::reply, pending_, events);
  } else if (byte == cancelByte || byte == substituteByte) {
    Drop();
  } else {
    Keep(byte);
  }
}

void KeyDecoder::DecodeInUtf8(unsigned char byte, std::vector<InputEvent>& events) {
  const int index = static_cast<int>(pending_.size());
  if (!Utf8ByteFits(static_cast<unsigned char>(pending_[0]), index, byte)) {
    Drop();
    return DecodeInGround(byte, events);
  }
  Keep(byte);
  if (--utf8Remaining_ == 0) Finish(InputEvent::Kind::key, pending_, events);
}

void KeyDecoder::Begin(State state, unsigned char byte) {
  state_ = state;
  pending_.assign(1, static_cast<char>(byte));
}

void KeyDecoder::Keep(unsigned char byte) {
  if (static_cast<int>(pending_.size()) < longestSequence) {
    pending_.push_back(static_cast<char>(byte));
  } else {
    overflowed_ = true;
  }
}

void KeyDecoder::Finish(InputEvent::Kind kind, std::string bytes, std::vector<InputEvent>& events) {
  if (!overflowed_ && !bytes.empty()) Emit(kind, std::move(bytes), events);
  Drop();
}

void KeyDecoder::Emit(InputEvent::Kind kind, std::string bytes, std::vector<InputEvent>& events) {
  // What is pasted is text, never a command: no Enter, no Ctrl-P, no Esc, no special key. Ctrl-C
  // still ends the program, so that a paste that never ends cannot hold it.
  if (inPaste_ && kind != InputEvent::Kind::interrupt && kind != InputEvent::Kind::reply &&
      !(kind == InputEvent::Kind::key && IsText(bytes))) {
    return;
  }
  events.push_back({kind, std::move(bytes)});
}

void KeyDecoder::Drop() {
  state_ = State::ground;
  pending_.clear();
  overflowed_ = false;
  utf8Remaining_ = 0;
  mouseBytesLeft_ = 0;
}

}  // namespace korumba
