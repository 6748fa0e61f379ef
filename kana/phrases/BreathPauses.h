// Breath pauses in long runs of accent phrases that no punctuation breaks.
#pragma once

#include <vector>

#include "phrases/AccentPhrase.h"

namespace kana {

// More accent phrases than this without a pause sound breathless.
inline constexpr int kMaxPhrasesInBreath = 12;

// Puts a comma pause after a phrase that ends a clause or a topic (…て,
// …が, …ので, …は) near the middle of every longer run, until no run is
// longer or no such boundary is left.
void InsertBreathPauses(std::vector<AccentPhrase>& phrases);

}  // namespace kana
