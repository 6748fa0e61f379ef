// A number cut into the words a reader says for it: 1983 is セン キュー ヒャク
// ハチ ジュー サン. The last word decides the sound change of a following
// counter and where the accent falls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kana {

enum class ElementKind {
  Digit,          // a digit read on its own: the ones of a group, or one of "007"
  Multiplier,     // the digit in front of ジュー, ヒャク, セン
  Ten,            // ジュー
  Hundred,        // ヒャク, ビャク, ピャク
  Thousand,       // セン, ゼン
  GroupUnit,      // マン, オク, チョー, ケー
  Point,          // テン
  FractionDigit,  // a digit after the point
};

struct NumberElement {
  std::string kana;
  ElementKind kind;
  int digit = 0;  // the digit of a Digit, Multiplier or FractionDigit
};

// The digits of a well-formed number, commas removed.
struct WrittenNumber {
  std::string whole;
  std::string fraction;  // empty without a point
  bool digitByDigit = false;  // leading zeros: "007"
};

inline constexpr std::size_t kMaxDigits = 20;

// Nothing for an empty text, commas not in groups of three, a point without
// digits on both sides, any other character, or more than kMaxDigits digits
// on either side of the point.
std::optional<WrittenNumber> ParseWrittenNumber(std::string_view text);

std::vector<NumberElement> SpellNumber(const WrittenNumber& number);

// The value of the whole part when it is small enough to choose a special
// reading (ヒトリ, ツイタチ), or -1.
int SmallValue(const WrittenNumber& number);

// Which words turn into their short form in front of a geminating sound
// (イチ イッ, ロク ロッ, ハチ ハッ, ジュー ジュッ, ヒャク ヒャッ).
enum GeminationSet : unsigned {
  kGeminatesOne = 1u << 0,
  kGeminatesSix = 1u << 1,
  kGeminatesEight = 1u << 2,
  kGeminatesTen = 1u << 3,
  kGeminatesHundred = 1u << 4,
};
// Before k-sounds and h-sounds (イッコ, ロッポン, ヒャッカイ).
inline constexpr unsigned kGeminatesKH =
    kGeminatesOne | kGeminatesSix | kGeminatesEight | kGeminatesTen | kGeminatesHundred;
// Before s-sounds and t-sounds (イッサツ, ハッテン, ジュッチョー, ロクテン).
inline constexpr unsigned kGeminatesST = kGeminatesOne | kGeminatesEight | kGeminatesTen;

// Shortens `element` to its form ending in ッ when `set` says it geminates.
bool Geminate(NumberElement& element, unsigned set);

}  // namespace kana
