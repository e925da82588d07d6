// UTF-8, the one encoder and the one validator of the program: the console's code page, the key
// decoder, the braille picture and the frames' messages all use these.
#ifndef KORUMBA_BASE_UTF8_H_
#define KORUMBA_BASE_UTF8_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korumba {

// U+FFFD, which stands for a character that cannot be read or shown.
constexpr char32_t replacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of codePoint, which is at most U+10FFFF and no surrogate.
void AppendUtf8(char32_t codePoint, std::string& out);

// Returns the number of bytes of the character that lead begins: 1 for ASCII, 2 to 4 for a lead
// byte, and 0 for a byte that begins no character (a continuation byte, 0xC0, 0xC1, 0xF5 to 0xFF).
int Utf8SequenceLength(unsigned char lead);

// Tells whether byte may stand at index (1 to 3) of the character that lead begins: a continuation
// byte, and for the second byte after 0xE0, 0xED, 0xF0 and 0xF4 only the range that rules out
// overlong forms, surrogates and values beyond U+10FFFF.
bool Utf8ByteFits(unsigned char lead, int index, unsigned char byte);

// Tells whether byte continues a character rather than beginning one.
inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the character at text[at] (at < text.size()) and advances at past it. Returns nullopt for
// a malformed sequence, which is skipped as a whole: the lead and the continuation bytes that its
// high bits announce, as far as they are there.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at);

// Counts the characters in text, counting every byte that is not a continuation byte.
size_t Utf8Length(std::string_view text);

// Returns the number of bytes of the first characters characters of text (all of it when it is
// shorter).
size_t Utf8PrefixBytes(std::string_view text, size_t characters);

}  // namespace korumba

#endif  // KORUMBA_BASE_UTF8_H_
