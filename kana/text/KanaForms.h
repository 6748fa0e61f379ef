// Hiragana and katakana forms of kana text.
#pragma once

#include <string>
#include <string_view>

namespace kana {

// Hiragana become katakana; everything else stays.
std::string ToKatakana(std::string_view utf8);

// Katakana become hiragana, except ヴ, ヵ and ヶ, whose hiragana forms
// Shift-JIS lacks; everything else stays.
std::string ToHiragana(std::string_view utf8);

// True when the text is kana (and ー) only, and not empty.
bool IsKanaOnly(std::string_view utf8);

}  // namespace kana
