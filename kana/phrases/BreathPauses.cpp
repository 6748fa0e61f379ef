#include "phrases/BreathPauses.h"

#include <cstdlib>
#include <string_view>

namespace kana {
namespace {

// Particles after which a speaker may take a breath.
constexpr std::string_view kClauseEnds[] = {"て", "で", "が", "ば", "から", "けど", "けれど",
                                            "ので", "のに", "し", "は", "ては", "には", "ながら"};

bool EndsClause(const AccentPhrase& phrase) {
  if (phrase.lastPartOfSpeech != "助詞") return false;
  for (std::string_view end : kClauseEnds) {
    if (phrase.lastSurface == end) return true;
  }
  return false;
}

// Splits phrases [first, last) when they are too many for one breath.
void SplitRun(std::vector<AccentPhrase>& phrases, std::size_t first, std::size_t last) {
  if (last - first <= static_cast<std::size_t>(kMaxPhrasesInBreath)) return;
  const std::size_t middle = first + (last - first) / 2;
  std::size_t best = last;
  for (std::size_t index = first + 1; index + 1 < last; ++index) {
    // 取得して/いる goes on as one verb: no breath between them.
    if (!EndsClause(phrases[index]) || phrases[index + 1].startsWithDependent) continue;
    const auto distance = [&](std::size_t at) { return std::labs(static_cast<long>(at) - static_cast<long>(middle)); };
    if (best == last || distance(index) < distance(best)) best = index;
  }
  if (best == last) return;
  phrases[best].pauseAfter = Pause::Comma;
  SplitRun(phrases, first, best + 1);
  SplitRun(phrases, best + 1, last);
}

}  // namespace

void InsertBreathPauses(std::vector<AccentPhrase>& phrases) {
  std::size_t first = 0;
  for (std::size_t index = 0; index < phrases.size(); ++index) {
    if (phrases[index].pauseAfter != Pause::None || index + 1 == phrases.size()) {
      SplitRun(phrases, first, index + 1);
      first = index + 1;
    }
  }
}

}  // namespace kana
