// The HTS voice is driven by one full-context label per phoneme, in the
// Japanese label format it was trained with: the phoneme with two neighbours
// on each side, then the mora's place relative to the accent nucleus, the
// previous, current and next accent phrase, breath group and utterance. The
// notation says all of it: the kana give the morae, "/" and the space start
// an accent phrase, "'" its nucleus, the marks 、 , ; 。 ？ end a breath group
// with a pause, and ？ makes the phrase before it a question.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KanaReader.h"

namespace engine {

// The labels of one mora: where its phonemes stand in the list of labels.
struct LabelSpan {
  std::size_t first = 0;
  std::size_t count = 0;
};

// The morae of one accent phrase, in order, and which of them is its
// nucleus.
struct AccentPhraseMorae {
  static constexpr std::size_t kFlat = static_cast<std::size_t>(-1);
  std::vector<LabelSpan> morae;
  std::size_t nucleus = kFlat;  // an index into `morae`
};

struct FullContextLabels {
  std::vector<std::string> lines;
  // The last mora of each question: the voice barely raises it by itself, so
  // the synthesis shapes the rise on these.
  std::vector<LabelSpan> questionEnds;
  // The devoiced vowels (A I U E O). The voice still gives some of them a
  // pitch, so the synthesis takes their voicing away.
  std::vector<std::size_t> devoicedVowels;
  // Every accent phrase: the voice does not always hold its pitch up to the
  // nucleus and fall right after it, so the synthesis shapes the pitch on
  // these too.
  std::vector<AccentPhraseMorae> accentPhrases;
};

// The labels of an utterance, from the leading "sil" to the closing one; no
// lines at all when no mora has a sound.
FullContextLabels MakeFullContextLabels(const std::vector<Mora>& morae);

}  // namespace engine
