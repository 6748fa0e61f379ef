// Latin words read as the loanwords they are (Python パイソン, support
// サポート), from an English-to-katakana word list: SKK-JISYO.L's entries
// whose key is a Latin word.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "reading/Word.h"

namespace kana {

struct LatinDictionary {
  // Lower-case ASCII word (letters, and ' or - inside) -> katakana, UTF-8.
  std::unordered_map<std::string, std::string> katakanaByWord;
  bool Empty() const { return katakanaByWord.empty(); }
};

// The entries of an SKK dictionary (EUC-JP bytes, as Debian ships it) whose
// key is a Latin word, each with its first candidate that is all katakana;
// a few first candidates that are wrong for ordinary text are corrected.
LatinDictionary ReadSkkLatinWords(std::string_view eucJp);

// The project's own readings for the Latin words whose first SKK candidate
// is wrong for ordinary text (java ジャワ), or that SKK lacks as katakana.
std::optional<std::string_view> CorrectedLatinReading(std::string_view lowerCaseWord);

// A Latin word as written (full-width letters, as the text is normalised,
// perhaps with － inside): its loanword reading, or nothing when it is to be
// spelled. Capitals of up to four letters (PC, NHK) are spelled unless the
// corrections read them as a word (NASA ナサ); a word joined from known parts
// at a case change or a hyphen (PowerPoint, e-mail) is read part by part.
std::optional<Word> ReadLatinWord(const LatinDictionary& dictionary, std::string_view fullWidth);

// The loanword accent: the fall after the third mora from the end, moved to
// the mora before when that one is ー, ン, ッ or the second half of a long
// vowel or diphthong; words of one or two morae fall on their first mora.
int LoanwordAccent(std::string_view katakana);

}  // namespace kana
