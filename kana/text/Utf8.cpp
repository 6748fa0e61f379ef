/*
 * Reads and writes UTF-8 one character at a time. DecodeUtf8 accepts only well-formed sequences;
 * any other byte gives U+FFFD with length 1, so every loop built on it moves forward. IsValidUtf8,
 * FirstCharacter and LastCharacter are built on DecodeUtf8, and AppendUtf8 encodes one code point.
 */
#include "text/Utf8.h"

namespace kana {

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t lowest = 0;
  // C0 and C1 are left out because they could only start overlong two-byte forms; F5 and above
  // would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return {U'\uFFFD', 1};
  }
  // A sequence cut off by the end of the text is one stray byte.
  if (text.size() - at < length) return {U'\uFFFD', 1};
  for (std::size_t next = 1; next < length; ++next) {
    if ((byte(at + next) & 0xC0) != 0x80) return {U'\uFFFD', 1};
    code = code << 6 | (byte(at + next) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are no characters.
  if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return {U'\uFFFD', 1};
  }
  return {code, length};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    // An encoded U+FFFD is valid text; only a U+FFFD that came from a bad byte fails.
    if (c.code == U'\uFFFD' && text.substr(at, 3) != "\xEF\xBF\xBD") return false;
    at += c.length;
  }
  return true;
}

// The number of bytes follows from the code point's range; the code point is not checked.
void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | code >> 6));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | code >> 12));
    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | code >> 18));
    text.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

char32_t FirstCharacter(std::string_view text) { return text.empty() ? 0 : DecodeUtf8(text, 0).code; }

char32_t LastCharacter(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return DecodeUtf8(text, at).code;
}

}  // namespace kana
