// Latin words read as the loanwords they are (Python パイソン, support
// サポート), from an English-to-katakana word list: SKK-JISYO.L's entries
// whose key is a Latin word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reading/Word.h"

namespace kana {

// An SKK dictionary's bytes (EUC-JP, as Debian ships it) with the places of
// its entries whose key is a Latin word (letters, and ' or - inside). Only
// the entries looked up are ever decoded: indexing costs little more than
// finding the lines.
struct LatinDictionary {
  struct Entry {
    std::uint32_t key = 0, keyLength = 0;                // the key's bytes
    std::uint32_t candidates = 0, candidatesLength = 0;  // "cand1/cand2;note/..."
  };
  std::string skk;
  std::vector<Entry> lowerCaseEntries;  // keys all in lower case, in byte order (the file's own)
  std::vector<Entry> otherEntries;      // keys with capitals (AIDS), in order without regard to case
  bool Empty() const { return lowerCaseEntries.empty() && otherEntries.empty(); }
};

LatinDictionary ReadSkkLatinWords(std::string eucJp);

// The first candidate that is all katakana (UTF-8) of the word's entry, its
// case ignored; where a word has entries in both cases (aids, AIDS), the
// lower-case one, the ordinary word. Nothing when there is none, and for a
// word of up to three letters whose reading is an abbreviation's expansion
// (more than two morae a letter: db データベース).
std::optional<std::string> SkkKatakana(const LatinDictionary& dictionary, std::string_view word);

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
