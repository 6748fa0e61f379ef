/*
 * Turns digits and ordinal numbers into English said in katakana, using fixed tables.
 * ReadEnglishOrdinal parses one or two digits and checks the written ending against the one
 * English uses for that number. It then builds the word from the ordinal, tens and round-tens
 * tables.
 */
#include "reading/EnglishNumbers.h"

namespace kana {
namespace {

constexpr std::string_view kDigits[10] = {"ゼロ", "ワン", "ツー", "スリー", "フォー",
                                          "ファイブ", "シックス", "セブン", "エイト", "ナイン"};
// first ... nineteenth; index 0 unused.
constexpr std::string_view kOrdinals[20] = {
    "",           "ファースト",     "セカンド",       "サード",           "フォース",
    "フィフス",   "シックスス",     "セブンス",       "エイス",           "ナインス",
    "テンス",     "イレブンス",     "トゥエルフス",   "サーティーンス",   "フォーティーンス",
    "フィフティーンス", "シックスティーンス", "セブンティーンス", "エイティーンス", "ナインティーンス"};
// twenty ... ninety, and twentieth ... ninetieth; index 0 and 1 unused.
constexpr std::string_view kTens[10] = {"", "", "トゥエンティ", "サーティ", "フォーティ",
                                        "フィフティ", "シックスティ", "セブンティ", "エイティ", "ナインティ"};
// Round tens said as ordinals: 30th is サーティエス.
constexpr std::string_view kTenths[10] = {"", "", "トゥエンティエス", "サーティエス", "フォーティエス",
                                          "フィフティエス", "シックスティエス", "セブンティエス", "エイティエス",
                                          "ナインティエス"};

// Only ASCII A to Z change; the bytes of other UTF-8 characters lie outside that range and pass
// through unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The ending English writes after a number: 1st, 2nd, 3rd, 11th, 21st.
std::string_view EndingOf(int number) {
  // 11 to 13 take th whatever their last digit, so 12 is 12th, not 12nd; 22 falls through to the
  // switch and gets nd.
  if (number % 100 >= 11 && number % 100 <= 13) return "th";
  switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

}  // namespace

std::string_view EnglishDigit(int digit) { return digit >= 0 && digit <= 9 ? kDigits[digit] : std::string_view(); }

std::optional<std::string> ReadEnglishOrdinal(std::string_view digits, std::string_view ending) {
  // Rejects empty input, a leading zero and three or more digits, which keeps number within 1 to
  // 99.
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (Lower(ending) != EndingOf(number)) return std::nullopt;
  if (number < 20) return std::string(kOrdinals[number]);
  if (number % 10 == 0) return std::string(kTenths[number / 10]);
  // 21 gives kTens[2] followed by kOrdinals[1], トゥエンティファースト; 40 stops earlier, at kTenths[4].
  return std::string(kTens[number / 10]) + std::string(kOrdinals[number % 10]);
}

}  // namespace kana
