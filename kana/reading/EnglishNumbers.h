// Numbers said in English where the text writes them so: a digit on a name
// (MP3 エムピースリー) and ordinals (1st ファースト, 21st).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kana {

// One digit, 0 to 9, in English katakana: ゼロ, ワン, ツー ... ナイン.
std::string_view EnglishDigit(int digit);

// A number of 1 to 99 with the ordinal ending written after it (st, nd, rd,
// th; in ASCII, any case) in English katakana: ファースト, セカンド,
// トゥエンティファースト, イレブンス. Nothing when the ending is not the
// number's own (1th, 11st) or the number is out of range.
std::optional<std::string> ReadEnglishOrdinal(std::string_view digits, std::string_view ending);

}  // namespace kana
