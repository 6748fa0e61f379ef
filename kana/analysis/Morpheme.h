// One word as the dictionary analyses it.
#pragma once

#include <cstddef>
#include <string>

namespace kana {

struct Morpheme {
  std::string surface;
  std::string partOfSpeech;  // 名詞, 動詞, 助詞, 記号...
  std::string subclass1;     // 数, 接尾, 非自立, 固有名詞...
  std::string subclass2;     // 助数詞...
  std::string conjugationForm;  // 基本形, 連用形...
  std::string pronunciation;    // katakana; empty when the dictionary has none
  int accent = 0;               // 0 flat, n: the pitch falls after mora n
  int morae = 0;                // as the dictionary counts them; 0 when it has no reading
  std::string chainRule;        // C1..C5, P1..P4 or F rules such as 動詞%F2@1/名詞%F1
  bool spaceBefore = false;     // a space kept it apart from the morpheme before
  std::size_t begin = 0;        // its first byte in the analysed text
};

}  // namespace kana
