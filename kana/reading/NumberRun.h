// Numbers in the text, read whole with what goes with them: a sign or a
// currency in front (－5℃, ￥500), a counter after (三千円, 6時間), kanji
// numerals as well as digits, times (9:45), fractions and dates (2/3,
// 2025/4/1) and versions (1.2.0).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/Morpheme.h"
#include "reading/Word.h"

namespace kana {

struct NumberRun {
  std::vector<Word> words;
  std::size_t end = 0;  // the first morpheme after the run
};

// True when the morpheme may start a number: a numeral, a sign or a
// currency mark.
bool MayStartNumber(const Morpheme& morpheme);

// The number that starts at morphemes[at]; `before` is what was read before
// it (a day after a month is ツイタチ, not イチニチ). Nothing when the
// morphemes there make no number we read: each then goes its own way.
std::optional<NumberRun> ReadNumberRun(const std::vector<Morpheme>& morphemes, std::size_t at,
                                       const std::vector<Word>& before);

}  // namespace kana
