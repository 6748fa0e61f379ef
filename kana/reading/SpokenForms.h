// Words as they are said where the dictionary writes them as spelled: the
// notation is phonetic.
#pragma once

#include "reading/Word.h"

namespace kana {

// Mends `word` given the word read before it (nullptr at the start or after
// a pause): the volitional う is a long vowel (だろー, いこー, ましょー), and
// でし(た) after a noun takes です's rule, so a flat noun falls on its で
// (ともだちで'した).
void MendSpokenForm(Word& word, const Word* before);

}  // namespace kana
