// Base64 (RFC 4648, with padding), in which the kitty graphics protocol carries image data.
#ifndef KORUMBA_IMAGE_BASE64_H_
#define KORUMBA_IMAGE_BASE64_H_

#include <string>
#include <string_view>

namespace korumba {

// bytes in base64: four characters of A-Z, a-z, 0-9, '+' and '/' for every three bytes, the last
// group padded with '='. Never fails.
std::string EncodeBase64(std::string_view bytes);

// Appends bytes in base64, as EncodeBase64 gives them, to text. Never fails.
void AppendBase64(std::string& text, std::string_view bytes);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_BASE64_H_
