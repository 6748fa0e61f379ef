// Text as the dictionary knows it: full-width ASCII, full-width katakana,
// no spaces where Japanese text meets them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kana {

struct NormalisedText {
  std::string text;                  // UTF-8, no control characters, no NUL
  std::vector<char32_t> unreadable;  // characters taken out: broken bytes, controls
};

// Widens printable ASCII and half-width katakana to their full-width forms
// (the dictionary's entries are full-width: "gcc" is ｇｃｃ), and drops every
// space except one between two ASCII letters or digits, which keeps two
// Latin words apart ("6 月" is ６月, "Debian GNU" stays two words).
NormalisedText NormaliseText(std::string_view utf8);

}  // namespace kana
