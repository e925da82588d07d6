/*
 * Encodes, validates and decodes UTF-8. DecodeUtf8 takes one character at a time, using
 * Utf8SequenceLength to judge the lead and Utf8ByteFits for the bytes after it; the two counting
 * functions look only at which bytes are continuations and do not validate.
 */
#include "base/utf8.h"

#include <algorithm>

namespace korumba {

void AppendUtf8(char32_t codePoint, std::string& out) {
  const auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    // For ñ, U+00F1, 0xF1 >> 6 is 3, giving 0xC3, and the low six bits 0x31 give 0xB1.
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Only the second byte's range depends on the lead: the value is already bounded once it is in.
bool Utf8ByteFits(unsigned char lead, int index, unsigned char byte) {
  unsigned char low = 0x80, high = 0xBF;
  if (index == 1) {
    switch (lead) {
      case 0xE0:
        // A lower byte would encode a value below 0x800, which fits in two bytes.
        low = 0xA0;
        break;
      case 0xED:
        high = 0x9F;
        break;
      case 0xF0:
        low = 0x90;
        break;
      case 0xF4:
        high = 0x8F;
        break;
    }
  }
  return byte >= low && byte <= high;
}

std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
  const unsigned char lead = text[at++];
  if (lead < 0x80) return lead;
  // What the lead's high bits announce, valid or not, so that a malformed sequence is skipped
  // as a whole.
  const int announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  bool valid = Utf8SequenceLength(lead) == announced;
  // Keeps the lead's value bits: for two bytes the mask is 0x7F >> 2 = 0x1F, so 0xC3 leaves 3.
  char32_t c = lead & (0x7F >> announced);
  int taken = 1;
  // A byte that is no continuation stays unread, so the next call starts at it.
  while (taken < announced && at < text.size() && IsUtf8Continuation(text[at])) {
    const unsigned char byte = text[at++];
    valid = valid && Utf8ByteFits(lead, taken, byte);
    c = (c << 6) | (byte & 0x3F);
    ++taken;
  }
  if (!valid || taken < announced) return std::nullopt;
  return c;
}

size_t Utf8Length(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

size_t Utf8PrefixBytes(std::string_view text, size_t characters) {
  size_t end = 0;
  for (size_t taken = 0; end < text.size(); ++end) {
    // taken counts leads only; the loop stops at the lead after the last wanted character.
    if (!IsUtf8Continuation(text[end]) && taken++ == characters) break;
  }
  return end;
}

}  // namespace korumba
