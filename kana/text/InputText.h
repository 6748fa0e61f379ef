// The converter's input and output bytes: which encoding a text is in, and
// the text in UTF-8, the converter's own form.
#pragma once

#include <string>
#include <string_view>

namespace kana {

enum class TextEncoding { Utf8, ShiftJis };

struct DecodedText {
  TextEncoding encoding = TextEncoding::Utf8;
  std::string utf8;
};

// A text that is well-formed UTF-8 (with or without a byte-order mark, which
// goes) is UTF-8; any other is Shift-JIS (CP932), as yomiage reads scripts.
// Bytes that start no character become U+FFFD.
DecodedText DecodeInput(std::string_view bytes);

// The UTF-8 text in the chosen encoding; characters CP932 lacks become 〓.
std::string EncodeOutput(std::string_view utf8, TextEncoding encoding);

}  // namespace kana
