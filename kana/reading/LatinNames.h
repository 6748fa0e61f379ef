// Latin names as the analysis leaves them, made one word again: a word it
// cut into pieces of its own (Ｎｅｗ｜ｔ｜ｏｎ, Ｌｅｔ｜＇｜ｓ), and digits or
// letters written onto a name (MP3, A4, USB-C, COVID-19).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/Morpheme.h"
#include "reading/LatinWords.h"
#include "reading/Word.h"

namespace kana {

bool IsHyphen(std::string_view surface);

struct CutLatinWord {
  Word word;
  std::size_t end = 0;  // the first morpheme after it
};

// The Latin letters (and apostrophes inside them) from morphemes[at] on,
// read whole where the word list has them; nothing for a single morpheme
// or a word the list lacks.
std::optional<CutLatinWord> ReadCutLatinWord(const std::vector<Morpheme>& morphemes, std::size_t at,
                                             const LatinDictionary& latinWords);

// True when morphemes[at] is written onto the Latin word last read, as its
// digits (MP3, A4, Windows11), or is a hyphen between a name in capitals and
// its letters or digits (USB-C, COVID-19, UTF-8): one word, the hyphen
// unsaid. In lower-case names (foo-data, gcc-10) the hyphen sets words apart.
bool JoinsLatinName(const std::vector<Morpheme>& morphemes, std::size_t at, const std::vector<Word>& words);

// The word read at words[first], when it is one word, joined onto the Latin
// word before it. A digit after two to four capitals is said in English, as
// such names are (MP3 エムピースリー, UTF-8); other numbers as numbers (A4
// エーヨン).
void JoinLatinName(std::vector<Word>& words, std::size_t first);

}  // namespace kana
