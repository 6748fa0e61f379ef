/*
 * Rewrites a dictionary word's reading from the word before it: auxiliary う after a mora ending in
 * an o-row kana becomes ー, and でし gains a 名詞% chain rule.
 */
#include "reading/SpokenForms.h"

#include <string_view>
#include <vector>

#include "text/Morae.h"

namespace kana {
namespace {

// The o-row morae, whose vowel a following う lengthens.
bool EndsInO(std::string_view pronunciation) {
  const std::vector<std::string_view> morae = SplitMorae(pronunciation);
  if (morae.empty()) return false;
  constexpr std::string_view kORow[] = {"オ", "コ", "ゴ", "ソ", "ゾ", "ト", "ド", "ノ", "ホ", "ボ", "ポ",
                                        "モ", "ヨ", "ロ", "ヲ", "ョ", "ォ", "ヴォ"};
  const std::string_view last = morae.back();
  for (std::string_view o : kORow) {
    // Matching the mora's end lets small-kana morae count too: キョ matches ョ.
    if (last.ends_with(o)) return true;
  }
  return false;
}

}  // namespace

void MendSpokenForm(Word& word, const Word* before) {
  if (before == nullptr || word.partOfSpeech != "助動詞") return;
  if (word.surface == "う" && word.pronunciation == "ウ" && EndsInO(before->pronunciation)) {
    word.pronunciation = "ー";
  } else if (word.surface == "でし" && word.chainRule.find("名詞%") == std::string::npos) {
    word.chainRule += "/名詞%F2@1";
  }
}

}  // namespace kana
