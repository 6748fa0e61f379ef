#include "MoraPhonemes.h"

#include <string_view>

namespace engine {
namespace {

struct KanaSound {
  char32_t kana;
  std::string_view consonant;
  std::string_view vowel;
};

// Every full-size hiragana the kana reader hands over, with the way the voice
// writes it. Old and rare kana take the sound they have today (ゐ i, を o,
// ぢ ji); ゔ is the one v.
constexpr KanaSound kKanaSounds[] = {
    {U'あ', "", "a"},   {U'い', "", "i"},    {U'う', "", "u"},   {U'え', "", "e"},   {U'お', "", "o"},
    {U'か', "k", "a"},  {U'き', "k", "i"},   {U'く', "k", "u"},  {U'け', "k", "e"},  {U'こ', "k", "o"},
    {U'が', "g", "a"},  {U'ぎ', "g", "i"},   {U'ぐ', "g", "u"},  {U'げ', "g", "e"},  {U'ご', "g", "o"},
    {U'さ', "s", "a"},  {U'し', "sh", "i"},  {U'す', "s", "u"},  {U'せ', "s", "e"},  {U'そ', "s", "o"},
    {U'ざ', "z", "a"},  {U'じ', "j", "i"},   {U'ず', "z", "u"},  {U'ぜ', "z", "e"},  {U'ぞ', "z", "o"},
    {U'た', "t", "a"},  {U'ち', "ch", "i"},  {U'つ', "ts", "u"}, {U'て', "t", "e"},  {U'と', "t", "o"},
    {U'だ', "d", "a"},  {U'ぢ', "j", "i"},   {U'づ', "z", "u"},  {U'で', "d", "e"},  {U'ど', "d", "o"},
    {U'な', "n", "a"},  {U'に', "n", "i"},   {U'ぬ', "n", "u"},  {U'ね', "n", "e"},  {U'の', "n", "o"},
    {U'は', "h", "a"},  {U'ひ', "h", "i"},   {U'ふ', "f", "u"},  {U'へ', "h", "e"},  {U'ほ', "h", "o"},
    {U'ば', "b", "a"},  {U'び', "b", "i"},   {U'ぶ', "b", "u"},  {U'べ', "b", "e"},  {U'ぼ', "b", "o"},
    {U'ぱ', "p", "a"},  {U'ぴ', "p", "i"},   {U'ぷ', "p", "u"},  {U'ぺ', "p", "e"},  {U'ぽ', "p", "o"},
    {U'ま', "m", "a"},  {U'み', "m", "i"},   {U'む', "m", "u"},  {U'め', "m", "e"},  {U'も', "m", "o"},
    {U'や', "y", "a"},  {U'ゆ', "y", "u"},   {U'よ', "y", "o"},
    {U'ら', "r", "a"},  {U'り', "r", "i"},   {U'る', "r", "u"},  {U'れ', "r", "e"},  {U'ろ', "r", "o"},
    {U'わ', "w", "a"},  {U'ゐ', "", "i"},    {U'ゑ', "", "e"},   {U'を', "", "o"},   {U'ゔ', "v", "u"},
};

// The palatal consonant of an i-row kana, before a small ゃ ゅ ょ or ぇ.
constexpr KanaSound kPalatals[] = {
    {U'い', "y", ""},  {U'き', "ky", ""}, {U'ぎ', "gy", ""}, {U'し', "sh", ""}, {U'じ', "j", ""},
    {U'ち', "ch", ""}, {U'ぢ', "j", ""},  {U'に', "ny", ""}, {U'ひ', "hy", ""}, {U'び', "by", ""},
    {U'ぴ', "py", ""}, {U'み', "my", ""}, {U'り', "ry", ""},
};

const KanaSound* Find(const KanaSound* first, const KanaSound* last, char32_t kana) {
  for (; first != last; ++first) {
    if (first->kana == kana) return first;
  }
  return nullptr;
}

std::string_view VowelOfSmallKana(char32_t smallKana) {
  switch (smallKana) {
    case U'ぁ': case U'ゃ': return "a";
    case U'ぃ': return "i";
    case U'ぅ': case U'ゅ': return "u";
    case U'ぇ': return "e";
    default: return "o";  // ぉ ょ
  }
}

// The consonant a kana lends to the small kana joined to it: the palatal of
// an i-row kana (きゃ kya, しぇ she, いぇ ye), w for う (うぃ wi), the kana's
// own otherwise (ふぁ fa, てぃ ti, とぅ tu). The voice has no fy, vy or tsy:
// ふゅ is said hyu, ゔゅ byu, and てゅ でゅ take ty dy.
std::string_view JoinedConsonant(char32_t kana, char32_t smallKana) {
  const bool palatalVowel = smallKana == U'ゃ' || smallKana == U'ゅ' || smallKana == U'ょ';
  if (palatalVowel) {
    switch (kana) {
      case U'て': return "ty";
      case U'で': return "dy";
      case U'ふ': return "hy";
      case U'ゔ': return "by";
      default: break;
    }
  }
  if (const KanaSound* palatal = Find(std::begin(kPalatals), std::end(kPalatals), kana)) {
    return palatal->consonant;
  }
  if (kana == U'う') return "w";
  const KanaSound* sound = Find(std::begin(kKanaSounds), std::end(kKanaSounds), kana);
  return sound != nullptr ? sound->consonant : std::string_view{};
}

std::string_view Devoiced(std::string_view vowel) {
  if (vowel == "a") return "A";
  if (vowel == "i") return "I";
  if (vowel == "u") return "U";
  if (vowel == "e") return "E";
  if (vowel == "o") return "O";
  return vowel;
}

}  // namespace

MoraPhonemes PhonemesOf(const Mora& mora) {
  switch (mora.kind) {
    case MoraKind::kNasal: return {"", "N"};
    case MoraKind::kGeminate: return {"", "cl"};
    case MoraKind::kLongVowel: return {};
    case MoraKind::kKana: break;
  }
  MoraPhonemes phonemes;
  if (mora.smallKana != 0) {
    phonemes = {JoinedConsonant(mora.kana, mora.smallKana), VowelOfSmallKana(mora.smallKana)};
  } else if (const KanaSound* sound = Find(std::begin(kKanaSounds), std::end(kKanaSounds), mora.kana)) {
    phonemes = {sound->consonant, sound->vowel};
  } else {
    phonemes = {"", "u"};  // the reader hands over no other kana
  }
  if (mora.devoiced) phonemes.vowel = Devoiced(phonemes.vowel);
  return phonemes;
}

}  // namespace engine
