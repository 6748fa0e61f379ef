#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phrases/AccentPhrase.h"
#include "writer/WriteNotation.h"

namespace {

TEST(AccentRules, CombinationRulesPlaceTheNucleus) {
  struct Row {
    int morae, accent;         // the phrase so far
    int nextMorae, nextAccent;  // the word that joins it
    std::string rule;
    int expected;
  };
  const std::vector<Row> rows = {
      {4, 0, 3, 1, "C1", 5},    // the second part keeps its nucleus: にっぽんぶ'んか
      {4, 0, 3, 0, "C2", 5},    // on its first mora: でんげんぼ'たん
      {4, 0, 2, 1, "C3", 4},    // on the first part's last mora: とーきょー'えき
      {4, 3, 2, 1, "C4", 0},    // flat
      {4, 3, 2, 1, "C5", 3},    // the first part keeps its nucleus
      {2, 1, 1, 0, "F1", 1},    // a particle after its word: あ'めが
      {2, 0, 1, 0, "F2@1", 3},  // after a flat word it moves: いった'
      {2, 1, 1, 0, "F2@1", 1},  // after an accented one it stays: か'いた
      {3, 2, 1, 0, "F3@0", 3},
      {3, 0, 1, 0, "F3@0", 0},
      {2, 2, 2, 1, "F4@1", 3},   // ます always: たべま'す
      {4, 2, 1, 0, "F4@-2", 2},  // た after an adjective: たか'かった
      {3, 2, 1, 0, "F5", 0},
      {1, 0, 3, 0, "P1", 0},     // お + a flat noun stays flat
      {1, 0, 3, 2, "P1", 3},
      {2, 0, 4, 0, "P2", 3},     // さい + そーしん: さいそ'ーしん
      {1, 0, 1, 0, "F4@3", 2},   // never past the phrase's last mora
      {1, 0, 1, 0, "F4@-2", 0},  // nor before its first
  };
  for (const Row& row : rows) {
    kana::Word next;
    next.morae = row.nextMorae;
    next.accent = row.nextAccent;
    EXPECT_EQ(kana::JoinedAccent(row.morae, row.accent, next, row.rule), row.expected) << row.rule;
  }
}

kana::AccentPhrase Phrase(const std::string& katakana, int morae, int accent,
                          kana::Pause pause = kana::Pause::None) {
  kana::AccentPhrase phrase;
  phrase.pronunciation = katakana;
  phrase.morae = morae;
  phrase.accent = accent;
  phrase.pauseAfter = pause;
  return phrase;
}

TEST(WriteNotation, NucleiPausesAndWhisperedVowels) {
  using kana::Pause;
  struct Row {
    std::vector<kana::AccentPhrase> phrases;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {{Phrase("シタ", 2, 0)}, "_した。"},
      {{Phrase("キタ", 2, 1)}, "き'た。"},              // never on the nucleus
      {{Phrase("シマス", 3, 2)}, "しま'_す。"},          // ます before the end
      {{Phrase("シマス", 3, 2, Pause::Question)}, "しま'す？"},  // but not in a question
      {{Phrase("キクチカ", 4, 0)}, "_きく_ちか。"},       // not two in a row
      {{Phrase("アシ", 2, 0), Phrase("タカイ", 3, 2)}, "あ_し/たか'い。"},
      {{Phrase("アシ", 2, 0, Pause::Comma), Phrase("タカイ", 3, 2)}, "あし、たか'い。"},
      {{Phrase("ヴァイオリン", 5, 0, Pause::Period)}, "ヴぁいおりん。"},
      {{Phrase("トーキョー", 4, 0)}, "とーきょー。"},
  };
  for (const Row& row : rows) EXPECT_EQ(kana::WriteNotation(row.phrases, true), row.expected);
  EXPECT_EQ(kana::WriteNotation({Phrase("ハレ", 2, 1)}, false), "は'れ");
  EXPECT_EQ(kana::WriteNotation({}, true), "");
}

}  // namespace
