#include "ShapePitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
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

// Where the generated log F0 of each frame is: only voiced frames carry one,
// one after another.
struct LogF0Frames {
  std::vector<std::size_t> labelStarts;   // LabelStarts
  std::vector<std::size_t> voicedBefore;  // per frame, and one more entry for the end
};

LogF0Frames FramesOf(HTS_Engine* engine) {
  LogF0Frames frames{LabelStarts(engine->sss), {}};
  const HTS_PStream& logF0 = engine->pss.pstream[kLogF0Stream];
  const std::size_t frameCount = engine->pss.total_frame;
  frames.voicedBefore.assign(frameCount + 1, 0);
  for (std::size_t frame = 0; frame < frameCount; ++frame) {
    const bool voiced = logF0.msd_flag == nullptr || logF0.msd_flag[frame];
    frames.voicedBefore[frame + 1] = frames.voicedBefore[frame] + (voiced ? 1 : 0);
  }
  return frames;
}

// The frames of a mora, from its first label's start to its last label's end.
struct FrameSpan {
  std::size_t first = 0;
  std::size_t end = 0;
};

FrameSpan FramesOfMora(const LogF0Frames& frames, const LabelSpan& mora) {
  const std::size_t last = frames.voicedBefore.size() - 1;
  return {std::min(frames.labelStarts[mora.first], last),
          std::min(frames.labelStarts[mora.first + mora.count], last)};
}

// The accent is heard in half-tones; the stream holds the natural logarithm
// of the pitch.
constexpr double kHalfTone = std::numbers::ln2 / 12.0;

// What an accent phrase asks of its pitch, in half-tones: up to the nucleus
// (a flat phrase: to its end) no mora sinks more than kHold below the one
// before it; after the nucleus the pitch is at least kFall below it, and
// at least kFallShare of the way down to the lowest later mora, so that no
// later step down is larger than the fall.
constexpr double kHold = 0.0;
constexpr double kFall = 2.0;
constexpr double kFallShare = 0.6;
// Each change of level is ramped over this many frames, as a voice glides
// from one pitch to the next: a hold about the boundary between two morae,
// the fall from just before the next mora's start into it.
constexpr std::size_t kRampFrames = 6;
constexpr std::size_t kFallLead = 2;

// A mora's pitch: the median log F0 of the voiced frames in the later half
// of its span, where its vowel is (the first half carries the consonant and
// the glide from the mora before); of the whole span where that half has
// none.
std::optional<double> MoraLevel(const HTS_PStream& logF0, const LogF0Frames& frames, const FrameSpan& span) {
  for (const std::size_t from : {(span.first + span.end) / 2, span.first}) {
    const std::size_t first = frames.voicedBefore[from];
    const std::size_t end = std::min(frames.voicedBefore[span.end], logF0.length);
    if (end <= first) continue;
    std::vector<double> values;
    for (std::size_t at = first; at < end; ++at) values.push_back(logF0.par[at][0]);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  }
  return std::nullopt;
}

std::vector<std::optional<double>> MoraLevels(const HTS_PStream& logF0, const LogF0Frames& frames,
                                              const std::vector<FrameSpan>& spans) {
  std::vector<std::optional<double>> levels;
  for (const FrameSpan& span : spans) levels.push_back(MoraLevel(logF0, frames, span));
  return levels;
}

// How far each mora of a phrase moves (in the stream's units) so that the
// pitch holds up to the nucleus; all 0 where the voice holds it already.
std::vector<double> HoldShifts(const std::vector<std::optional<double>>& levels, std::size_t nucleus) {
  const std::size_t count = levels.size();
  std::vector<double> target(count, 0.0);
  for (std::size_t mora = 0; mora < count; ++mora) target[mora] = levels[mora].value_or(0.0);
  const double hold = kHold * kHalfTone;
  const std::size_t heldEnd = nucleus == AccentPhraseMorae::kFlat ? count : nucleus + 1;
  std::optional<std::size_t> previous;
  for (std::size_t mora = 0; mora < heldEnd; ++mora) {
    if (!levels[mora]) continue;
    if (previous && target[mora] < target[*previous] - hold) {
      if (*previous == 0) {
        // A first mora above the second, where the phrase should rise into
        // it: the first comes down.
        target[0] = target[mora];
      } else {
        target[mora] = target[*previous] - hold;
      }
    }
    previous = mora;
  }
  std::vector<double> shifts(count, 0.0);
  for (std::size_t mora = 0; mora < count; ++mora) {
    if (levels[mora]) shifts[mora] = target[mora] - *levels[mora];
  }
  // A mora without a pitch of its own moves with the one before it, so that
  // a voiced edge of it glides with its neighbours.
  for (std::size_t mora = 1; mora < count; ++mora) {
    if (!levels[mora]) shifts[mora] = shifts[mora - 1];
  }
  return shifts;
}

double RaisedCosine(double share) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(share, 0.0, 1.0)); }

void AddToFrame(HTS_PStream& logF0, const LogF0Frames& frames, std::size_t frame, double shift) {
  const bool voiced = frames.voicedBefore[frame + 1] > frames.voicedBefore[frame];
  const std::size_t at = frames.voicedBefore[frame];
  if (voiced && at < logF0.length) logF0.par[at][0] += shift;
}

// Moves each mora of a phrase by its shift, ramped over kRampFrames about
// each boundary, from and back to none at the phrase's edges.
void ShiftPhrase(HTS_PStream& logF0, const LogF0Frames& frames, const std::vector<FrameSpan>& spans,
                 const std::vector<double>& shifts) {
  if (std::all_of(shifts.begin(), shifts.end(), [](double shift) { return shift == 0.0; })) return;
  const std::size_t frameCount = frames.voicedBefore.size() - 1;
  const std::size_t half = kRampFrames / 2;
  const auto shiftOf = [&](std::size_t mora) { return mora < shifts.size() ? shifts[mora] : 0.0; };
  for (std::size_t mora = 0; mora <= spans.size(); ++mora) {
    // The stretch from this boundary's ramp to the next one's.
    const std::size_t boundary = mora < spans.size() ? spans[mora].first : spans.back().end;
    const double before = mora > 0 ? shifts[mora - 1] : 0.0;
    const double after = shiftOf(mora);
    const std::size_t rampFrom = boundary >= half ? boundary - half : 0;
    const std::size_t rampTo = std::min(boundary + half, frameCount);
    for (std::size_t frame = rampFrom; frame < rampTo; ++frame) {
      const double share = (static_cast<double>(frame - rampFrom) + 0.5) / static_cast<double>(rampTo - rampFrom);
      AddToFrame(logF0, frames, frame, before + (after - before) * RaisedCosine(share));
    }
    if (mora == spans.size()) break;
    const std::size_t next = std::min(spans[mora].end >= half ? spans[mora].end - half : 0, frameCount);
    for (std::size_t frame = rampTo; frame < next; ++frame) AddToFrame(logF0, frames, frame, after);
  }
}

// After the nucleus the pitch stays under a ceiling that comes down from
// the nucleus's pitch to the low one over kRampFrames, starting kFallLead
// frames before the next mora; the voice's own contour stays wherever it is
// lower already.
void LowerAfterNucleus(HTS_PStream& logF0, const LogF0Frames& frames, const std::vector<FrameSpan>& spans,
                       std::size_t nucleus) {
  const std::vector<std::optional<double>> levels = MoraLevels(logF0, frames, spans);
  std::optional<double> high;
  for (std::size_t mora = 0; mora <= nucleus; ++mora) {
    if (levels[mora]) high = levels[mora];
  }
  std::optional<double> lowest;
  for (std::size_t mora = nucleus + 1; mora < spans.size(); ++mora) {
    if (levels[mora]) lowest = std::min(lowest.value_or(*levels[mora]), *levels[mora]);
  }
  if (!high || !lowest) return;
  const double low = std::min(*high - kFall * kHalfTone, *high - kFallShare * (*high - *lowest));
  const std::size_t boundary = spans[nucleus + 1].first;
  const std::size_t from = boundary >= kFallLead ? boundary - kFallLead : 0;
  for (std::size_t frame = from; frame < spans.back().end; ++frame) {
    if (frames.voicedBefore[frame + 1] == frames.voicedBefore[frame]) continue;
    const std::size_t at = frames.voicedBefore[frame];
    if (at >= logF0.length) break;
    const double share = (static_cast<double>(frame - from) + 0.5) / static_cast<double>(kRampFrames);
    const double ceiling = *high + (low - *high) * RaisedCosine(share);
    logF0.par[at][0] = std::min(logF0.par[at][0], ceiling);
  }
}

// The phoneme a label is for: "p1^p2-p3+p4=p5/...": p3.
std::string_view PhonemeOf(std::string_view line) {
  const std::size_t from = line.find('-');
  const std::size_t to = line.find('+', from);
  if (from == std::string_view::npos || to == std::string_view::npos) return {};
  return line.substr(from + 1, to - from - 1);
}

// A vowel the notation leaves voiced (a devoiced one is written in capitals),
// or the moraic nasal.
bool IsVoicedSound(std::string_view phoneme) {
  return phoneme == "a" || phoneme == "i" || phoneme == "u" || phoneme == "e" || phoneme == "o" || phoneme == "N";
}

}  // namespace

void ShapeAccents(HTS_Engine* engine, const FullContextLabels& labels) {
  if (labels.accentPhrases.empty()) return;
  const LogF0Frames frames = FramesOf(engine);
  HTS_PStream& logF0 = engine->pss.pstream[kLogF0Stream];
  for (const AccentPhraseMorae& phrase : labels.accentPhrases) {
    if (phrase.morae.empty()) continue;
    std::vector<FrameSpan> spans;
    for (const LabelSpan& mora : phrase.morae) spans.push_back(FramesOfMora(frames, mora));
    ShiftPhrase(logF0, frames, spans, HoldShifts(MoraLevels(logF0, frames, spans), phrase.nucleus));
    if (phrase.nucleus != AccentPhraseMorae::kFlat && phrase.nucleus + 1 < phrase.morae.size()) {
      LowerAfterNucleus(logF0, frames, spans, phrase.nucleus);
    }
  }
}

void SetVoicing(HTS_SStreamSet& states, const FullContextLabels& labels) {
  for (std::size_t vowel : labels.devoicedVowels) SetLabelVoicing(states, vowel, kUnvoiced);
  for (const AccentPhraseMorae& phrase : labels.accentPhrases) {
    if (phrase.nucleus == AccentPhraseMorae::kFlat || phrase.nucleus + 1 >= phrase.morae.size()) continue;
    const LabelSpan& next = phrase.morae[phrase.nucleus + 1];
    const std::size_t last = next.first + next.count - 1;
    if (IsVoicedSound(PhonemeOf(labels.lines[last]))) SetLabelVoicing(states, last, kVoiced);
  }
  for (const LabelSpan& span : labels.questionEnds) {
    SetLabelVoicing(states, span.first + span.count - 1, kVoiced);
  }
}

void RaiseQuestionEnds(HTS_Engine* engine, const FullContextLabels& labels) {
  if (labels.questionEnds.empty()) return;
  const LogF0Frames frames = FramesOf(engine);
  HTS_PStream& logF0 = engine->pss.pstream[kLogF0Stream];
  const double riseTop = kQuestionRiseHalfTones * std::log(2.0) / 12.0;
  for (const LabelSpan& span : labels.questionEnds) {
    const FrameSpan mora = FramesOfMora(frames, span);
    const std::size_t first = frames.voicedBefore[mora.first];
    const std::size_t last = std::min(frames.voicedBefore[mora.end], logF0.length);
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
