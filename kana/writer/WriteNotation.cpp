/*
 * Writes accent phrases in the engine's notation. FindWhisperedMorae gives each phrase its morae
 * and whisper flags, which are written in katakana with _, ' and the phrase separators. The whole
 * text is turned to hiragana at the end.
 */
#include "writer/WriteNotation.h"

#include "phrases/Devoicing.h"
#include "text/KanaForms.h"

namespace kana {
namespace {

std::string_view PauseMark(Pause pause) {
  switch (pause) {
    case Pause::Comma: return "、";
    case Pause::Period: return "。";
    case Pause::Question: return "？";
    case Pause::None: break;
  }
  // Pause::None has no mark and gives an empty string.
  return {};
}

}  // namespace

std::string WriteNotation(const std::vector<AccentPhrase>& phrases, bool endsLine) {
  // The result is indexed like `phrases`, one entry for each phrase.
  const std::vector<PhraseMorae> morae = FindWhisperedMorae(phrases, endsLine);
  std::string katakana;
  for (std::size_t p = 0; p < phrases.size(); ++p) {
    const PhraseMorae& phrase = morae[p];
    for (std::size_t m = 0; m < phrase.morae.size(); ++m) {
      if (phrase.whispered[m]) katakana += '_';
      katakana += phrase.morae[m];
      // Accent n puts ' after the n-th mora: accent 2 on カ, タ, ナ gives カタ'ナ. Accent 0 puts none.
      if (static_cast<int>(m) + 1 == phrases[p].accent) katakana += '\'';
    }
    if (phrases[p].pauseAfter != Pause::None) {
      katakana += PauseMark(phrases[p].pauseAfter);
    } else if (p + 1 < phrases.size()) {
      // A phrase that ends in a pause needs no /.
      katakana += '/';
    }
  }
  if (endsLine && !phrases.empty() && phrases.back().pauseAfter == Pause::None) katakana += "。";
  // Conversion comes last, over the whole text, so the marks are untouched and ヴ, ヵ, ヶ stay
  // katakana.
  return ToHiragana(katakana);
}

}  // namespace kana
