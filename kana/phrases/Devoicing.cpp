/*
 * Marks which morae of each accent phrase lose their vowel's voice. Every phrase is first split
 * into morae, so that a phrase's last mora can look at the next phrase's first. All morae are then
 * walked in order, and lastWhispered is carried across phrases so that two neighbours are never
 * both whispered; a pause resets it. A final ス of マス or デス is also whispered where a breath ends.
 */
#include "phrases/Devoicing.h"

#include "text/Morae.h"

namespace kana {
namespace {

// Morae whose vowel may lose its voice: i or u after a voiceless consonant.
constexpr std::string_view kWhisperable[] = {"キ", "ク", "シ", "ス", "チ", "ツ", "ヒ", "フ", "ピ",
                                             "プ", "キュ", "シュ", "チュ", "ヒュ", "ピュ"};
// Kana that start with a voiceless consonant.
constexpr std::string_view kVoicelessStarts[] = {
    "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ", "チ", "ツ", "テ",
    "ト", "ハ", "ヒ", "フ", "ヘ", "ホ", "パ", "ピ", "プ", "ペ", "ポ"};

bool IsWhisperable(std::string_view mora) {
  for (std::string_view candidate : kWhisperable) {
    if (mora == candidate) return true;
  }
  return false;
}

// Matches by prefix, so a two-kana mora such as シュ counts by its first kana.
bool StartsVoiceless(std::string_view mora) {
  for (std::string_view start : kVoicelessStarts) {
    if (mora.starts_with(start)) return true;
  }
  return false;
}

bool EndsMasuDesu(const PhraseMorae& phrase) {
  const std::size_t size = phrase.morae.size();
  return size >= 2 && phrase.morae[size - 1] == "ス" &&
         (phrase.morae[size - 2] == "マ" || phrase.morae[size - 2] == "デ");
}

}  // namespace

std::vector<PhraseMorae> FindWhisperedMorae(const std::vector<AccentPhrase>& phrases, bool endsLine) {
  std::vector<PhraseMorae> result(phrases.size());
  for (std::size_t p = 0; p < phrases.size(); ++p) {
    result[p].morae = SplitMorae(phrases[p].pronunciation);
    result[p].whispered.assign(result[p].morae.size(), false);
  }
  bool lastWhispered = false;
  for (std::size_t p = 0; p < phrases.size(); ++p) {
    PhraseMorae& phrase = result[p];
    const bool pauseAfter = phrases[p].pauseAfter != Pause::None;
    for (std::size_t m = 0; m < phrase.morae.size(); ++m) {
      // The next mora heard without a pause between: in this phrase or the next.
      std::string_view next;
      if (m + 1 < phrase.morae.size()) {
        next = phrase.morae[m + 1];
      } else if (!pauseAfter && p + 1 < phrases.size() && !result[p + 1].morae.empty()) {
        next = result[p + 1].morae.front();
      }
      // Accent counts morae from 1, so index m is the nucleus when m + 1 equals it; a flat 0
      // matches none.
      const bool isNucleus = static_cast<int>(m) + 1 == phrases[p].accent;
      const bool whispered = !lastWhispered && !isNucleus && IsWhisperable(phrase.morae[m]) &&
                             !next.empty() && StartsVoiceless(next);
      phrase.whispered[m] = whispered;
      lastWhispered = whispered;
    }
    // A breath ends at a pause, or at the text's last phrase when the line ends.
    const bool endsBreath = pauseAfter || (endsLine && p + 1 == phrases.size());
    const std::size_t last = phrase.morae.size() - 1;
    // Skipped for a question, or when the ス itself carries the fall.
    if (endsBreath && phrases[p].pauseAfter != Pause::Question && EndsMasuDesu(phrase) &&
        static_cast<int>(last) + 1 != phrases[p].accent && !phrase.whispered[last - 1]) {
      phrase.whispered[last] = true;
    }
    // After a pause, the next phrase's first mora may be whispered again.
    if (pauseAfter) lastWhispered = false;
  }
  return result;
}

}  // namespace kana
