#include "ShapePitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kLogF0Stream = 1;

// A question ends on a rise: the pitch of its last mora climbs this many
// half-tones from the mora's own mean pitch, over this share of its voiced
// frames.
constexpr double kQuestionRiseHalfTones = 9.0;
constexpr double kRiseShare = 0.6;

// The weight of the voiced space in the log F0 stream's multi-space
// distribution: a state above the voice's threshold (0.5) is voiced.
constexpr double kVoiced = 1.0;
constexpr double kUnvoiced = 0.0;

void SetLabelVoicing(HTS_SStreamSet& states, std::size_t label, double weight) {
  double* msd = states.sstream[kLogF0Stream].msd;
  if (msd == nullptr) return;
  for (std::size_t state = label * states.nstate; state < (label + 1) * states.nstate; ++state) {
    msd[state] = weight;
  }
}

// The frame each label starts on, and one more entry for the end.
std::vector<std::size_t> LabelStarts(const HTS_SStreamSet& states) {
  std::vector<std::size_t> starts(states.total_state / states.nstate + 1, 0);
  for (std::size_t state = 0; state < states.total_state; ++state) {
    starts[state / states.nstate + 1] += states.duration[state];
  }
  for (std::size_t label = 1; label < starts.size(); ++label) starts[label] += starts[label - 1];
  return starts;
}

}  // namespace

void SetVoicing(HTS_SStreamSet& states, const FullContextLabels& labels) {
  for (std::size_t vowel : labels.devoicedVowels) SetLabelVoicing(states, vowel, kUnvoiced);
  for (const LabelSpan& span : labels.questionEnds) {
    SetLabelVoicing(states, span.first + span.count - 1, kVoiced);
  }
}

void RaiseQuestionEnds(HTS_Engine* engine, const FullContextLabels& labels) {
  if (labels.questionEnds.empty()) return;
  const std::vector<std::size_t> starts = LabelStarts(engine->sss);
  HTS_PStream& logF0 = engine->pss.pstream[kLogF0Stream];
  const std::size_t frameCount = engine->pss.total_frame;

  // Only voiced frames carry a log F0, one after another.
  std::vector<std::size_t> voicedBefore(frameCount + 1, 0);
  for (std::size_t frame = 0; frame < frameCount; ++frame) {
    const bool voiced = logF0.msd_flag == nullptr || logF0.msd_flag[frame];
    voicedBefore[frame + 1] = voicedBefore[frame] + (voiced ? 1 : 0);
  }
  const double riseTop = kQuestionRiseHalfTones * std::log(2.0) / 12.0;
  for (const LabelSpan& span : labels.questionEnds) {
    const std::size_t first = voicedBefore[std::min(starts[span.first], frameCount)];
    const std::size_t last =
        std::min(voicedBefore[std::min(starts[span.first + span.count], frameCount)], logF0.length);
    if (first >= last) continue;
    double meanPitch = 0.0;
    for (std::size_t at = first; at < last; ++at) meanPitch += logF0.par[at][0];
    meanPitch /= static_cast<double>(last - first);
    // The vowel fades towards its end, so the rise is done over its first
    // part, where it is heard, and held to the end.
    const double riseFrames = std::max(1.0, static_cast<double>(last - first) * kRiseShare);
    for (std::size_t at = first; at < last; ++at) {
      logF0.par[at][0] = meanPitch + riseTop * std::min(1.0, static_cast<double>(at - first + 1) / riseFrames);
    }
  }
}

}  // namespace engine
