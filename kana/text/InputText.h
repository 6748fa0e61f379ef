// The converter's input and output bytes: which encoding a text is in, and
// the text in UTF-8, the converter's own form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kana {

enum class TextEncoding { Utf8, ShiftJis };

// A byte of a UTF-8 text that belongs to no character.
struct StrayByte {
  std::size_t offset = 0;  // where its U+FFFD stands in the decoded text
  unsigned char value = 0;
};

struct DecodedText {
  TextEncoding encoding = TextEncoding::Utf8;
  std::string utf8;
  std::vector<StrayByte> strayBytes;  // in the order they stand
};

// A text that is well-formed UTF-8 (with or without a byte-order mark, which
// goes) is UTF-8; so is one behind a byte-order mark, or one that is UTF-8
// but for a few stray bytes (a text cut in the middle of a character, a
// byte of another encoding pasted in), whose stray bytes become U+FFFD. Any
// other is Shift-JIS (CP932), as yomiage reads scripts.
DecodedText DecodeInput(std::string_view bytes);

// The UTF-8 text in the chosen encoding; characters CP932 lacks become 〓.
std::string EncodeOutput(std::string_view utf8, TextEncoding encoding);

}  // namespace kana
