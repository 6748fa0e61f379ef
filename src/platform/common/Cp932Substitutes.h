// What a UTF-8 text's characters that CP932 lacks become in the program's
// CP932 text, so that one such character costs no more than its own phrase.
#pragma once

#include <string_view>

namespace platform::common {

// The CP932 bytes that stand for a character CP932 lacks: a kana becomes the
// kana CP932 has for it (ゔ ヴ, ゕ ヵ, ヷ ヴァ, a small Ainu kana its
// full-size form), any other character the geta mark 〓, which the engine
// refuses like any symbol it does not know.
std::string_view Cp932Substitute(char32_t codePoint);

// The precomposed kana that a kana and a combining voiced (U+3099) or
// semi-voiced (U+309A) sound mark after it make, as text in decomposed form
// writes が; 0 when the two make none.
char32_t ComposeKana(char32_t kana, char32_t mark);

}  // namespace platform::common
