// Which refused phrases look like ordinary writing rather than the notation.
#include <gtest/gtest.h>

#include <string>

#include "render/ConverterHint.h"

namespace {

TEST(ConverterHint, OrdinaryWritingIsKanjiLatinOrDigits) {
  const struct {
    const char* text;  // CP932, as the test sources are compiled
    bool ordinary;
  } cases[] = {
      {"こんにちは、", false},
      {"ヴぁいおりん。", false},
      {"あ'め_が/ふる？", false},
      {"〓です。", false},
      {"①ー・", false},
      {"雨が降る。", true},
      {"亜", true},    // the first kanji of the first level
      {"\xFB\xFC", true},  // 髙, in the IBM extension rows
      {"story.txt", true},
      {"あ1。", true},
      {"１０", true},
      {"ＡＢＣ", true},
      {"ｚ", true},
      {"ばーじょん2", true},
      {"\x82", false},  // a lead byte with nothing after it
  };
  for (const auto& row : cases) {
    EXPECT_EQ(render::HoldsOrdinaryWriting(row.text), row.ordinary) << row.text;
  }
}

}  // namespace
