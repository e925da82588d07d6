#include "image/base64.h"

#include <algorithm>
#include <cstdint>

namespace korumba {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string encoded;
  AppendBase64(encoded, bytes);
  return encoded;
}

void AppendBase64(std::string& text, std::string_view bytes) {
  const size_t start = text.size();
  // Written in place: a page holds hundreds of kilobytes of it.
  text.resize(start + (bytes.size() + 2) / 3 * 4);
  char* out = text.data() + start;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const size_t taken = std::min<size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < taken ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
    }
    // Three bytes make four characters of six bits; a short group ends in '=' for each byte
    // missing.
    for (size_t i = 0; i < 4; ++i) {
      *out++ = i <= taken ? alphabet[(group >> (18 - 6 * i)) & 0x3f] : '=';
    }
  }
}

}  // namespace korumba
