// From the dictionary's morphemes to words with readings: numbers read
// whole with their counters, Latin words read or spelled, spoken symbols read,
// punctuation turned into pauses.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/Morpheme.h"
#include "reading/LatinWords.h"
#include "reading/Word.h"

namespace kana {

struct ReadResult {
  std::vector<Word> words;
  std::vector<char32_t> unreadable;  // characters left out: no reading known
};

// Latin words the dictionary lacks are read from `latinWords` where they are
// found there, and spelled otherwise.
ReadResult ReadWords(const std::vector<Morpheme>& morphemes, const LatinDictionary& latinWords = {});

// The katakana names of the Latin letters, spelled one by one as a single
// word: "Unix" is ユーエヌアイエックス. Nothing when the text holds anything
// but full-width Latin letters and digits.
std::optional<Word> SpellLatin(std::string_view fullWidth);

}  // namespace kana
