// Walking UTF-8 text one character at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kana {

struct Utf8Char {
  char32_t code = 0;       // U+FFFD for a byte that starts no well-formed sequence
  std::size_t length = 1;  // bytes taken, at least 1
};

// The character that starts at `at` (which must be inside `text`).
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& text, char32_t code);

// The first and the last character of a text; 0 for an empty text.
char32_t FirstCharacter(std::string_view text);
char32_t LastCharacter(std::string_view text);

inline bool IsHiragana(char32_t c) { return c >= U'\u3041' && c <= U'\u3096'; }
inline bool IsKatakana(char32_t c) { return c >= U'\u30A1' && c <= U'\u30FA'; }
// Letters and digits as the normalised text has them: full width.
inline bool IsFullWidthDigit(char32_t c) { return c >= U'０' && c <= U'９'; }
inline bool IsFullWidthLatinLetter(char32_t c) { return (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ'); }
inline bool IsAsciiAlnum(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace kana
