// Accent phrases: words spoken under one pitch contour, with the mora after
// which the pitch falls.
#pragma once

#include <string>
#include <vector>

#include "reading/Word.h"

namespace kana {

struct AccentPhrase {
  std::string pronunciation;  // katakana
  int morae = 0;
  int accent = 0;             // 0 flat, n: falls after mora n
  Pause pauseAfter = Pause::None;
  std::string lastSurface;    // the last word, as written (for breath pauses)
  std::string lastPartOfSpeech;
  bool startsWithDependent = false;  // いる, しまう: goes on from the phrase before
};

// Groups words into accent phrases: a content word with the particles and
// auxiliaries after it, nouns into compounds, prefixes and suffixes onto
// their words, and the accent of each phrase from the dictionary's
// combination rules. Punctuation words become pauses after the phrase.
std::vector<AccentPhrase> JoinAccentPhrases(const std::vector<Word>& words);

// The accent after `next` joins a phrase of `morae` morae accented at
// `accent`, under the combination rule `rule` chosen for it (C1..C5 for
// compounds and suffixes, F1..F5 with their @ shift for particles, P1..P4
// for the prefix before it, which is passed as `prefixRule`).
int JoinedAccent(int morae, int accent, const Word& next, std::string_view rule);

}  // namespace kana
