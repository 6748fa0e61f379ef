/*
 * Rebuilds Latin words that the analysis left in pieces, and joins digits or a hyphenated tail
 * onto a name. ReadCutLatinWord gathers touching letter morphemes into one surface and reads it
 * through ReadLatinWord. JoinsLatinName checks whether the next morpheme belongs to the last word
 * read, and JoinLatinName then merges the one word read for it into that word, joining their
 * pronunciations and accents.
 */
#include "reading/LatinNames.h"

#include <string>

#include "reading/EnglishNumbers.h"
#include "text/Utf8.h"

namespace kana {
namespace {

bool IsCapital(char32_t c) { return c >= U'Ａ' && c <= U'Ｚ'; }
bool IsLatinLetter(char32_t c) { return IsFullWidthLatinLetter(c); }

bool EndsInLatinLetter(const Word& word) {
  return word.pause == Pause::None && word.morae > 0 && IsLatinLetter(LastCharacter(word.surface));
}

bool IsLatinLetters(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    at += c.length;
    if (!IsLatinLetter(c.code)) return false;
  }
  return !text.empty();
}

bool IsApostrophe(std::string_view surface) { return surface == "＇" || surface == "’"; }

// Capitals only, from `fewest` to `most` of them.
bool IsCapitals(std::string_view text, std::size_t fewest, std::size_t most) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    at += c.length;
    if (!IsCapital(c.code)) return false;
    ++count;
  }
  return count >= fewest && count <= most;
}

}  // namespace

bool IsHyphen(std::string_view surface) { return surface == "－" || surface == "‐"; }

std::optional<CutLatinWord> ReadCutLatinWord(const std::vector<Morpheme>& morphemes, std::size_t at,
                                             const LatinDictionary& latinWords) {
  std::size_t end = at;
  std::string written;
  // Apostrophes inside join too: Ｌｅｔ｜＇｜ｓ.
  while (end < morphemes.size() && (end == at || !morphemes[end].spaceBefore) &&
         (IsLatinLetters(morphemes[end].surface) ||
          (end > at && IsApostrophe(morphemes[end].surface) && end + 1 < morphemes.size() &&
           IsLatinLetters(morphemes[end + 1].surface) && !morphemes[end + 1].spaceBefore))) {
    written += morphemes[end].surface;
    ++end;
  }
  // Only two or more pieces are read again: Ｌｅｔ｜＇｜ｓ ends at at + 3, with the surface Ｌｅｔ＇ｓ.
  if (end - at < 2) return std::nullopt;
  std::optional<Word> word = ReadLatinWord(latinWords, written);
  if (!word) return std::nullopt;
  return CutLatinWord{std::move(*word), end};
}

bool JoinsLatinName(const std::vector<Morpheme>& morphemes, std::size_t at, const std::vector<Word>& words) {
  // The morpheme must touch a last word that ends in a letter with no pause after it; any space
  // before the morpheme keeps the two apart.
  if (words.empty() || !EndsInLatinLetter(words.back()) || morphemes[at].spaceBefore) return false;
  std::size_t next = at;
  // A hyphen joins only after a word starting with a capital, so USB-C joins and foo-data does
  // not.
  if (IsHyphen(morphemes[at].surface)) {
    if (!IsCapital(FirstCharacter(words.back().surface))) return false;
    ++next;
  }
  if (next >= morphemes.size() || morphemes[next].spaceBefore) return false;
  const bool digit = IsFullWidthDigit(FirstCharacter(morphemes[next].surface));
  // Digits join straight on (MP3) or after a hyphen; letters join only after a hyphen, which is
  // when next has moved past at.
  return digit || (next != at && IsLatinLetter(FirstCharacter(morphemes[next].surface)));
}

void JoinLatinName(std::vector<Word>& words, std::size_t first) {
  // Merges only when exactly one word was read from first on and a word stands before it.
  if (words.size() != first + 1 || first == 0 || words.back().pause != Pause::None) return;
  Word added = std::move(words.back());
  words.pop_back();
  Word& word = words.back();
  // Three bytes is one full-width digit in UTF-8, so MP3 is said in English but a two-digit number
  // is not.
  const bool english = added.wordClass == WordClass::Number && IsCapitals(word.surface, 2, 4) &&
                       added.surface.size() == 3 && IsFullWidthDigit(FirstCharacter(added.surface));
  std::string said = english ? std::string(EnglishDigit(static_cast<int>(FirstCharacter(added.surface) - U'０')))
                             : added.pronunciation;
  // The name falls on its last part, as a spelled name does: エムピース'リー, エーヨ'ン.
  const int addedAccent = english ? 1 : added.accent;
  // The fall counts from the joined word's start: MP3 adds the four morae of エムピー to 1, giving a
  // fall after ス; an added word with no fall keeps the earlier word's accent.
  const int accent = addedAccent > 0 ? word.morae + addedAccent : word.accent;
  word = MakeWord(word.wordClass, word.surface + added.surface, word.pronunciation + said, accent,
                  word.partOfSpeech, word.chainRule);
}

}  // namespace kana
