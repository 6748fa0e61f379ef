/*
 * Tells UTF-8 from other text by walking its bytes. ASCII is skipped, and each other byte either
 * starts a well-formed sequence, which MultiByteUtf8Length measures and the scan skips whole, or
 * counts as stray and the scan steps one byte.
 */
#include "MostlyUtf8.h"

namespace platform::common {

std::size_t MultiByteUtf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(at);
  // The lead byte gives the length and the range of the second byte, which
  // shuts out overlong forms, surrogates and code points past U+10FFFF.
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as none: lead 0xE3 with two bytes left gives
  // 2 < 3, so 0.
  if (text.size() - at < length) return 0;
  if (byte(at + 1) < secondLow || byte(at + 1) > secondHigh) return 0;
  for (std::size_t next = 2; next < length; ++next) {
    if ((byte(at + next) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool IsMostlyUtf8(std::string_view text) {
  std::size_t sequences = 0;
  std::size_t strayBytes = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = MultiByteUtf8Length(text, at);
    if (length == 0) {
      ++strayBytes;
      ++at;
    } else {
      ++sequences;
      at += length;
    }
  }
  // 4 sequences with 2 stray bytes pass (4 <= 4) and with 3 fail; all-ASCII text has no sequence,
  // so it fails.
  return sequences > 0 && 2 * strayBytes <= sequences;
}

}  // namespace platform::common
