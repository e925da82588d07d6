// Turns the bytes that a terminal sends into the keys of the PC's keyboard. It is pure and
// incremental: bytes go in one at a time or in any split, and it never reads a clock. A lone Esc
// cannot be told apart from the start of an escape sequence by its bytes alone, so the caller
// watches the time and calls Timeout when no byte has followed within a short while.
//
// The terminal also answers queries (device attributes, window sizes, graphics replies) through
// the same stream; those answers come out as replies, so that they never reach the keyboard.
#ifndef KORUMBA_TERMINAL_KEY_DECODER_H_
#define KORUMBA_TERMINAL_KEY_DECODER_H_

#include <string>
#include <string_view>
#include <vector>

namespace korumba {

// What a run of input bytes meant.
struct InputEvent {
  enum class Kind {
    key,        // bytes: a key as terminal.h defines them ("a", "\r", "\0K", "ñ" in UTF-8)
    interrupt,  // Ctrl-C: raw mode delivers it as a byte instead of a signal; bytes is empty
    reply,      // bytes: a terminal's whole answer to a query, from its Esc to its last byte
    print,      // Ctrl-P, the screen print, which the terminal handles itself; bytes is empty
    suspend,    // Ctrl-Z: raw mode delivers it as a byte instead of SIGTSTP; bytes is empty
  };
  Kind kind;
  std::string bytes;
  bool operator==(const InputEvent&) const = default;
};

// Ctrl-C, which raw mode delivers as this byte: an interrupt wherever it stands.
constexpr unsigned char interruptByte = 0x03;

// The longest escape sequence kept. A longer one is still swallowed to its end, but dropped.
constexpr int longestSequence = 128;

// The decoder of one terminal's input: it holds an unfinished sequence from one call to the next.
class KeyDecoder {
 public:
  // Takes the next bytes from the terminal and returns the events they complete, in order.
  // Printable ASCII and the control bytes not named here are themselves; \r or \n is Enter
  // ("\r", a \n right after a \r is the same Enter); 0x7f or 0x08 is Backspace ("\b"); the
  // unmodified arrows, Home, End, Insert, Delete, Page Up, Page Down and F1 to F12, with or
  // without Shift, Ctrl or Alt, are a zero byte and the PC's scan code of the key alone; a UTF-8
  // character beyond ASCII is one key of its bytes; 0x03 is an interrupt, even inside a
  // sequence, which it cuts off; 0x1a is a suspend, but inside a string, which it cancels. An
  // Esc followed by another Esc, a control byte or a non-ASCII byte was the Esc key. Replies are
  // Esc [ sequences with private parameters or ending in c, n, R, t or y, and all strings (Esc _,
  // Esc P, Esc ], Esc X, Esc ^ up to Esc \ or BEL). An old-style mouse report (Esc [ M and three
  // bytes), a zero byte, malformed UTF-8, Alt combinations and escape sequences that are neither
  // keys nor replies give nothing. Between Esc [ 200 ~ and Esc [ 201 ~ (a bracketed paste) only
  // text comes out: printable characters as keys, and Ctrl-C; every other byte and key is
  // dropped. Never fails.
  std::vector<InputEvent> Feed(std::string_view bytes);

  // Tells the decoder that no byte came within the Esc timeout: a pending lone Esc becomes the
  // Esc key; any other unfinished sequence but a string is dropped. Returns the events this
  // completes. A string, which only a terminal sends, waits for its end until ReplyTimeout; so
  // does a reply whose Esc came alone: an Esc key followed by [ or _ before ReplyTimeout starts
  // a sequence, as though the Esc had come with it.
  std::vector<InputEvent> Timeout();

  // Tells the decoder that no byte came within the time a terminal's reply may take: an
  // unfinished string is dropped, and an Esc key is only a key. Returns no event.
  std::vector<InputEvent> ReplyTimeout();

  // Returns whether bytes are held that only a later byte, or Timeout, can settle.
  bool HasPendingSequence() const;

  // Returns whether the decoder waits for the rest of a reply, which only a later byte, or
  // ReplyTimeout, can settle.
  bool AwaitsReply() const;

 private:
  enum class State {
    ground,
    escape,           // after Esc
    controlSequence,  // after Esc [ or Esc O
    linuxFunction,    // after Esc [ [, where the Linux console sends F1 to F5
    string,           // after Esc _, Esc P, Esc ], Esc X or Esc ^: up to Esc \ or BEL
    stringEscape,     // an Esc inside a string
    mouseReport,      // after Esc [ M: the button and the place follow, a byte each
    utf8,             // inside a multi-byte UTF-8 character
  };

  void DecodeByte(unsigned char byte, std::vector<InputEvent>& events);
  void DecodeInGround(unsigned char byte, std::vector<InputEvent>& events);
  void DecodeAfterEscape(unsigned char byte, std::vector<InputEvent>& events);
  void DecodeInControlSequence(unsigned char byte, std::vector<InputEvent>& events);
  void DecodeInString(unsigned char byte, std::vector<InputEvent>& events);
  void DecodeInUtf8(unsigned char byte, std::vector<InputEvent>& events);
  void Begin(State state, unsigned char byte);
  void Keep(unsigned char byte);
  void Finish(InputEvent::Kind kind, std::string bytes, std::vector<InputEvent>& events);
  // Adds an event, unless a paste leaves it out.
  void Emit(InputEvent::Kind kind, std::string bytes, std::vector<InputEvent>& events);
  void Drop();

  State state_ = State::ground;
  std::string pending_;
  bool overflowed_ = false;
  int utf8Remaining_ = 0;
  int mouseBytesLeft_ = 0;
  bool afterCarriageReturn_ = false;
  // Between the terminal's marks of the start and the end of a paste.
  bool inPaste_ = false;
  // Timeout has just turned a lone Esc into the Esc key.
  bool escapeTimedOut_ = false;
};

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_KEY_DECODER_H_
