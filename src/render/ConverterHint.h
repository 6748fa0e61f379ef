// The one-line pointer to yomiage-kana for text that was never converted to
// the notation.
#pragma once

#include <string_view>

namespace render {

// True when the text holds a kanji, a Latin letter or a digit (single-byte
// or full-width): ordinary writing, which the engine refuses as unknown
// symbols until it is written in kana.
bool HoldsOrdinaryWriting(std::string_view cp932);

}  // namespace render
