// Whispered vowels: where a Tokyo speaker drops the voice of a vowel.
#pragma once

#include <string_view>
#include <vector>

#include "phrases/AccentPhrase.h"

namespace kana {

// For each phrase, its morae (katakana) and whether each is whispered: an
// i or u after a voiceless consonant and before one (シタ, ク'ツ), never
// the nucleus nor right after another whispered mora; and the final ス of
// マス/デス before a pause or the end of the text, but not of a question.
struct PhraseMorae {
  std::vector<std::string_view> morae;
  std::vector<bool> whispered;
};
std::vector<PhraseMorae> FindWhisperedMorae(const std::vector<AccentPhrase>& phrases, bool endsLine);

}  // namespace kana
