// Numbers written with digits, and numbers with counters, read as one spoken word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kana {

// A word as it is spoken: its katakana pronunciation, its mora count and its
// accent (0 = flat; n = the pitch falls after mora n).
struct SpokenWord {
  std::string pronunciation;
  int morae = 0;
  int accent = 0;
};

// Reads a number written with ASCII digits, optional ',' between groups of
// three ("2,500") and at most one '.' (the digits after it read one by one),
// whole, as one word: "1983" gives センキューヒャクハチジューサン. Leading
// zeros ("007") are read digit by digit. Nothing for anything else, and for
// more than 20 digits on either side of the point.
std::optional<SpokenWord> ReadNumber(std::string_view digits);

// The number followed by a counter written as in the text ("本", "人", "%",
// "ヶ月", ...), read as one word with the counter's sound changes: 1本
// イッポン, 3本 サンボン, 1人 ヒトリ, 4日 ヨッカ, 1日 イチニチ. Nothing when
// the counter is unknown, or the number cannot go with it (a fraction of a
// person, a thirteenth month, 11つ).
std::optional<SpokenWord> ReadNumberWithCounter(std::string_view digits, std::string_view counter);

// A day of the month, 1 to 31: ツイタチ, フツカ, ..., ジューヨッカ, ハツカ.
// Other days read as ReadNumberWithCounter(digits, "日"). Nothing outside 1..31.
std::optional<SpokenWord> ReadDay(std::string_view digits);

// 何 with the units after it (何万, 何百; none for 何 alone) and a counter
// (empty: none): ナンマンニン, ナンボン, ナンガイ. Nothing for units out of
// order, a counter that is not one we read, or 何 with neither.
std::optional<SpokenWord> ReadHowMany(std::string_view units, std::string_view counter);

// The same for 数 as for 何 (ReadVagueNumber("数", "百", "人") is スーヒャクニン,
// 数日 スージツ); nothing for any other word.
std::optional<SpokenWord> ReadVagueNumber(std::string_view word, std::string_view units, std::string_view counter);

// A version or an address of numbers: "1.2.0" is イッテンニテンゼロ, each
// part a whole number and each point テン. Nothing without two points.
std::optional<SpokenWord> ReadDottedNumbers(std::string_view digits);

// A fraction as it is said, the denominator first: 2/3 is サンブンノニ.
std::optional<SpokenWord> ReadFraction(std::string_view numerator, std::string_view denominator);

}  // namespace kana
