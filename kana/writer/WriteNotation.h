// The notation the engine reads, written from accent phrases.
#pragma once

#include <string>
#include <vector>

#include "phrases/AccentPhrase.h"

namespace kana {

// Writes the phrases in hiragana, ' after each nucleus, _ before each
// whispered mora, / between phrases, 、 。 ？ for their pauses. When
// `endsLine`, the text ends with 。 unless it ends with a pause already.
std::string WriteNotation(const std::vector<AccentPhrase>& phrases, bool endsLine);

}  // namespace kana
