// One line of ordinary text in, one line of notation out: the whole
// pipeline, stage after stage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/Analyser.h"
#include "reading/LatinWords.h"
#include "reading/UserDictionary.h"

namespace kana {

struct Converter {
  Analyser* analyser = nullptr;
  const UserDictionary* userWords = nullptr;
  const LatinDictionary* latinWords = nullptr;  // none: Latin words are spelled
};

struct ConvertedLine {
  std::string notation;              // UTF-8
  std::vector<char32_t> unreadable;  // characters left out, in order
};

// Control statements and text already in the notation stay as written;
// the rest is converted. The line holds no line break.
ConvertedLine ConvertLine(const Converter& converter, std::string_view line);

}  // namespace kana
