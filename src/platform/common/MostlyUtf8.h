// Telling UTF-8 text with a few stray bytes (a file cut in the middle of a
// character, one byte of another encoding pasted in) from Shift-JIS text.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::common {

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at `at`; 0 when the byte there is ASCII or starts none.
std::size_t MultiByteUtf8Length(std::string_view text, std::size_t at);

// True when the text's bytes beyond ASCII are UTF-8: at least one
// well-formed multi-byte sequence, and no more than one stray byte (a byte
// that belongs to no such sequence) for every two of them. Japanese text in
// Shift-JIS almost never forms a well-formed sequence, so its stray bytes
// far outnumber the few it happens to form.
bool IsMostlyUtf8(std::string_view text);

}  // namespace platform::common
