#include "Cp932Substitutes.h"

#include <algorithm>
#include <iterator>

namespace platform::common {
namespace {

// The CP932 bytes are written out so that any compiler stores them as they
// are, whatever charset it gives its own string literals.
constexpr std::string_view kGetaMark = "\x81\xAC";  // 〓

struct Substitute {
  char32_t codePoint;
  std::string_view cp932;
};

// Sorted by code point.
constexpr Substitute kKanaSubstitutes[] = {
    {U'\u3094', "\x83\x94"},          // ゔ ヴ
    {U'\u3095', "\x83\x95"},          // ゕ ヵ
    {U'\u3096', "\x83\x96"},          // ゖ ヶ
    {U'\u3099', "\x81\x4A"},          // combining ゛ (with nothing to compose with) ゛
    {U'\u309A', "\x81\x4B"},          // combining ゜ ゜
    {U'\u309F', "\x82\xE6\x82\xE8"},  // ゟ より
    {U'\u30F7', "\x83\x94\x83\x40"},  // ヷ ヴァ
    {U'\u30F8', "\x83\x94\x83\x42"},  // ヸ ヴィ
    {U'\u30F9', "\x83\x94\x83\x46"},  // ヹ ヴェ
    {U'\u30FA', "\x83\x94\x83\x48"},  // ヺ ヴォ
    {U'\u30FF', "\x83\x52\x83\x67"},  // ヿ コト
    {U'\u31F0', "\x83\x4E"},          // ㇰ ク
    {U'\u31F1', "\x83\x56"},          // ㇱ シ
    {U'\u31F2', "\x83\x58"},          // ㇲ ス
    {U'\u31F3', "\x83\x67"},          // ㇳ ト
    {U'\u31F4', "\x83\x6B"},          // ㇴ ヌ
    {U'\u31F5', "\x83\x6E"},          // ㇵ ハ
    {U'\u31F6', "\x83\x71"},          // ㇶ ヒ
    {U'\u31F7', "\x83\x74"},          // ㇷ フ
    {U'\u31F8', "\x83\x77"},          // ㇸ ヘ
    {U'\u31F9', "\x83\x7A"},          // ㇹ ホ
    {U'\u31FA', "\x83\x80"},          // ㇺ ム
    {U'\u31FB', "\x83\x89"},          // ㇻ ラ
    {U'\u31FC', "\x83\x8A"},          // ㇼ リ
    {U'\u31FD', "\x83\x8B"},          // ㇽ ル
    {U'\u31FE', "\x83\x8C"},          // ㇾ レ
    {U'\u31FF', "\x83\x8D"},          // ㇿ ロ
    {U'\U0001B132', "\x82\xB1"},      // small こ こ
    {U'\U0001B150', "\x82\xEE"},      // small ゐ ゐ
    {U'\U0001B151', "\x82\xEF"},      // small ゑ ゑ
    {U'\U0001B152', "\x82\xF0"},      // small を を
    {U'\U0001B155', "\x83\x52"},      // small コ コ
    {U'\U0001B164', "\x83\x90"},      // small ヰ ヰ
    {U'\U0001B165', "\x83\x91"},      // small ヱ ヱ
    {U'\U0001B166', "\x83\x92"},      // small ヲ ヲ
    {U'\U0001B167', "\x83\x93"},      // small ン ン
};
static_assert(std::is_sorted(std::begin(kKanaSubstitutes), std::end(kKanaSubstitutes),
                             [](const Substitute& a, const Substitute& b) {
                               return a.codePoint < b.codePoint;
                             }));

// Hiragana whose voiced form is the next code point and whose semi-voiced
// form the one after it; each katakana lies 0x60 above its hiragana.
constexpr std::u32string_view kVoicedNext = U"かきくけこさしすせそたちつてとはひふへほ";
constexpr std::u32string_view kSemiVoicedNextButOne = U"はひふへほ";
constexpr char32_t kKatakanaOffset = 0x60;

// Voiced forms that lie elsewhere.
struct KanaPair {
  char32_t kana;
  char32_t voiced;
};
constexpr KanaPair kOtherVoiced[] = {
    {U'う', U'ゔ'}, {U'ゝ', U'ゞ'}, {U'ウ', U'ヴ'}, {U'ヽ', U'ヾ'},
    {U'ワ', U'ヷ'}, {U'ヰ', U'ヸ'}, {U'ヱ', U'ヹ'}, {U'ヲ', U'ヺ'},
};

}  // namespace

std::string_view Cp932Substitute(char32_t codePoint) {
  const auto found = std::lower_bound(
      std::begin(kKanaSubstitutes), std::end(kKanaSubstitutes), codePoint,
      [](const Substitute& entry, char32_t wanted) { return entry.codePoint < wanted; });
  if (found != std::end(kKanaSubstitutes) && found->codePoint == codePoint) return found->cp932;
  return kGetaMark;
}

char32_t ComposeKana(char32_t kana, char32_t mark) {
  const bool katakana = kana >= U'ァ' && kana <= U'ヶ';
  const char32_t hiragana = katakana ? kana - kKatakanaOffset : kana;
  if (mark == U'\u3099') {
    if (kVoicedNext.find(hiragana) != std::u32string_view::npos) return kana + 1;
    for (const KanaPair& pair : kOtherVoiced) {
      if (pair.kana == kana) return pair.voiced;
    }
  } else if (mark == U'\u309A') {
    if (kSemiVoicedNextButOne.find(hiragana) != std::u32string_view::npos) return kana + 2;
  }
  return 0;
}

}  // namespace platform::common
