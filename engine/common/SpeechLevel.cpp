#include "SpeechLevel.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace engine {
namespace {

// Below the lowest voice (some 80 Hz) by more than an octave.
constexpr double kDcCutoffHertz = 30.0;

// The limiter lowers the gain over this much time before a peak and lets it
// recover over the release after it: slow enough not to be heard as a
// distortion, short enough to leave the syllables around a peak alone.
constexpr double kAttackSeconds = 0.005;
constexpr double kReleaseSeconds = 0.060;

constexpr double kFullScale = 32767.0;

// For every sample, the lowest of `values` over the `width` samples from it
// on (the last ones see fewer): a running minimum over a window ahead.
std::vector<float> MinimumAhead(const std::vector<float>& values, std::size_t width) {
  std::vector<float> minimum(values.size());
  std::deque<std::size_t> candidates;  // increasing values, in order
  for (std::size_t i = values.size(); i-- > 0;) {
    while (!candidates.empty() && values[candidates.back()] >= values[i]) candidates.pop_back();
    candidates.push_back(i);
    if (candidates.front() >= i + width) candidates.pop_front();
    minimum[i] = values[candidates.front()];
  }
  return minimum;
}

}  // namespace

void SetSpeechLevel(std::vector<float>& speech, int rate, double gainDecibels) {
  // A first-order high-pass: the difference of samples, with a pole just
  // inside the unit circle.
  const double pole = std::exp(-2.0 * std::numbers::pi * kDcCutoffHertz / rate);
  const double gain = std::pow(10.0, gainDecibels / 20.0);
  double previousInput = 0.0, previousOutput = 0.0;
  for (float& sample : speech) {
    const double output = sample - previousInput + pole * previousOutput;
    previousInput = sample;
    previousOutput = output;
    sample = static_cast<float>(gain * output);
  }
}

void LimitPeaks(const std::vector<float>& speech, int rate, std::vector<std::int16_t>& samples) {
  const double ceiling = kFullScale * std::pow(10.0, kPeakCeilingDecibels / 20.0);
  // The gain each sample needs to stay below the ceiling.
  std::vector<float> needed(speech.size());
  for (std::size_t i = 0; i < speech.size(); ++i) {
    const double magnitude = std::abs(speech[i]);
    needed[i] = magnitude > ceiling ? static_cast<float>(ceiling / magnitude) : 1.0f;
  }
  // The gain is lowered ahead of a peak: the lowest need over the attack
  // window ahead, then recovered slowly after it, and at last averaged over
  // the attack window behind. Every window that is averaged holds the
  // sample's own need or a lower one, so no sample ends above the ceiling.
  const std::size_t attack = std::max<std::size_t>(1, static_cast<std::size_t>(kAttackSeconds * rate));
  std::vector<float> gain = MinimumAhead(needed, attack);
  const double recovery = 1.0 - std::exp(-1.0 / (kReleaseSeconds * rate));
  for (std::size_t i = 1; i < gain.size(); ++i) {
    gain[i] = std::min(gain[i], static_cast<float>(gain[i - 1] + recovery * (1.0 - gain[i - 1])));
  }
  samples.resize(speech.size());
  if (speech.empty()) return;
  // Before the first sample, the gain is that of the first.
  double sum = static_cast<double>(attack) * gain[0];
  for (std::size_t i = 0; i < speech.size(); ++i) {
    sum += gain[i] - (i >= attack ? gain[i - attack] : gain[0]);
    const double smoothed = std::min(1.0, sum / static_cast<double>(attack));
    samples[i] = static_cast<std::int16_t>(
        std::lround(std::clamp(smoothed * speech[i], -kFullScale - 1.0, kFullScale)));
  }
}

}  // namespace engine
