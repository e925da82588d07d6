// Code page 437, the character set of the PC's text screen, and its mapping to Unicode.
#ifndef KORUMBA_DISPLAY_CODE_PAGE_437_H_
#define KORUMBA_DISPLAY_CODE_PAGE_437_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace korumba {

// Converts UTF-8 text to code page 437, one byte per character. A character that code page 437
// lacks, or a malformed UTF-8 sequence, becomes '?'.
std::string ToCodePage437(std::string_view utf8);

// Returns the UTF-8 form of one code page 437 character as the screen shows it (0 as a blank).
std::string_view CodePage437ToUtf8(std::uint8_t character);

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_CODE_PAGE_437_H_
