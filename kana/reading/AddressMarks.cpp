/*
 * Decides when a point, slash, colon or question mark between letters or digits is spoken as a
 * word, and reads Ｖｅｒ, ｐ or Ｌｖ before a point and a number. Both readers look at unspaced
 * neighbouring morphemes and return nothing when the context does not fit.
 */
#include "reading/AddressMarks.h"

#include <string_view>

#include "text/Utf8.h"

namespace kana {
namespace {

struct AddressMark {
  std::string_view mark;
  std::string_view pronunciation;
  int accent;
};
// Each mark with its katakana and accent; surfaces are compared exactly, so only these full-width
// forms match.
constexpr AddressMark kAddressMarks[] = {
    {"．", "ドット", 1},
    {"／", "スラッシュ", 2},
    {"：", "コロン", 1},
    {"？", "クエスチョン", 1},
};

struct Abbreviation {
  std::string_view written;  // full width, as the analysis sees it
  std::string_view pronunciation;
  int accent;
};
// Matching is by exact surface, so each letter-case variant needs its own entry.
constexpr Abbreviation kAbbreviations[] = {
    {"Ｖｅｒ", "バージョン", 1}, {"ｖｅｒ", "バージョン", 1}, {"ＶＥＲ", "バージョン", 1},
    {"ｐ", "ページ", 0},         {"ｐｐ", "ページ", 0},       {"Ｐ", "ページ", 0},
    {"Ｌｖ", "レベル", 0},       {"ＬＶ", "レベル", 0},       {"ｌｖ", "レベル", 0},
};

bool IsLatinLetter(char32_t c) { return IsFullWidthLatinLetter(c); }
bool IsDigit(char32_t c) { return IsFullWidthDigit(c); }

}  // namespace

std::optional<Word> ReadAddressMark(const std::vector<Morpheme>& morphemes, std::size_t at) {
  if (at == 0 || at >= morphemes.size()) return std::nullopt;
  const Morpheme& mark = morphemes[at];
  const AddressMark* found = nullptr;
  for (const AddressMark& candidate : kAddressMarks) {
    if (candidate.mark == mark.surface) found = &candidate;
  }
  if (found == nullptr || mark.spaceBefore) return std::nullopt;
  const char32_t before = LastCharacter(morphemes[at - 1].surface);
  const bool next = at + 1 < morphemes.size() && !morphemes[at + 1].spaceBefore;
  const std::string_view after = next ? std::string_view(morphemes[at + 1].surface) : std::string_view();
  const char32_t first = FirstCharacter(after);
  const bool alnumBefore = IsLatinLetter(before) || IsDigit(before);
  bool said = false;
  // For ｅｘａｍｐｌｅ．ｊｐ the point has ｅ before and ｊ after, so it is said; ３．１４ has digits on both
  // sides, so it is not.
  if (mark.surface == "．") {
    // Between two digits the point is a number's; at a sentence end it ends it.
    said = alnumBefore && (IsLatinLetter(first) || IsDigit(first)) && !(IsDigit(before) && IsDigit(first));
  } else if (mark.surface == "／") {
    // Between words (ＴＣＰ／ＩＰ, ｗｗｗ．ｅｘａｍｐｌｅ．ｊｐ／ｉｎｄｅｘ), or ending an
    // address whose last part follows a point (ｅｘａｍｐｌｅ．ｊｐ／に).
    const bool inAddress = before == U'／' || before == U'：' ||
                           (alnumBefore && at >= 2 && morphemes[at - 2].surface == "．");
    // ＴＣＰ／ＩＰ has Ｐ before and Ｉ after, so the slash is said. In ｅｘａｍｐｌｅ．ｊｐ／に the morpheme two back
    // is the point, so inAddress holds and the slash is said whatever follows.
    said = (alnumBefore || inAddress) && (IsLatinLetter(first) || IsDigit(first) || first == U'／' || inAddress);
  } else if (mark.surface == "？") {
    // The query of a web address (ｓｅａｒｃｈ？ｑ＝), which no question has
    // written straight on after it.
    said = (alnumBefore || before == U'／') && IsLatinLetter(first) && at >= 2 &&
           (morphemes[at - 2].surface == "．" || morphemes[at - 2].surface == "／" || before == U'／');
  } else {
    // Only the colon reaches here: it is said after a letter or digit and before a slash, as in
    // ｈｔｔｐｓ：／／.
    said = alnumBefore && first == U'／';
  }
  if (!said) return std::nullopt;
  return MakeWord(WordClass::Content, mark.surface, std::string(found->pronunciation), found->accent);
}

std::optional<Word> ReadAbbreviation(const std::vector<Morpheme>& morphemes, std::size_t at) {
  // The size check comes first, so at + 1 and at + 2 are valid indexes before they are read; the
  // point must follow with no space.
  if (at + 2 >= morphemes.size() || morphemes[at + 1].surface != "．" || morphemes[at + 1].spaceBefore) {
    return std::nullopt;
  }
  if (!IsDigit(FirstCharacter(morphemes[at + 2].surface))) return std::nullopt;
  for (const Abbreviation& abbreviation : kAbbreviations) {
    if (abbreviation.written == morphemes[at].surface) {
      // The point joins the surface, so the word covers morphemes at and at + 1: Ｖｅｒ ． ２ gives
      // Ｖｅｒ． read バージョン, accent 1.
      return MakeWord(WordClass::Noun, morphemes[at].surface + "．", std::string(abbreviation.pronunciation),
                      abbreviation.accent);
    }
  }
  return std::nullopt;
}

}  // namespace kana
