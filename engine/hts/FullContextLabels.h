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

struct FullContextLabels {
  std::vector<std::string> lines;
  // The last mora of each question: the voice barely raises it by itself, so
  // the synthesis shapes the rise on these.
  std::vector<LabelSpan> questionEnds;
  // The devoiced vowels (A I U E O). The voice still gives some of them a
  // pitch, so the synthesis takes their voicing away.
  std::vector<std::size_t> devoicedVowels;
};

// The labels of an utterance, from the leading "sil" to the closing one; no
// lines at all when no mora has a sound.
FullContextLabels MakeFullContextLabels(const std::vector<Mora>& morae);

}  // namespace engine
