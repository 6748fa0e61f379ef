#include "PhraseEnd.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A voice dies away like a resonance: its level falls evenly in decibels.
// Over 80 ms by 40 dB, the last 20 ms lie some 30 dB below where the fade
// began, and the vowel it shortens keeps most of its length.
constexpr double kDecaySeconds = 0.080;
constexpr double kDecayDecibels = 40.0;

// Samples at most this loud count as the silence after the sound.
constexpr int kSilence = 16;

}  // namespace

void LetTheEndDecay(std::vector<std::int16_t>& speech, int rate) {
  std::size_t soundEnd = speech.size();
  while (soundEnd > 0 && std::abs(static_cast<int>(speech[soundEnd - 1])) <= kSilence) --soundEnd;
  const std::size_t length = static_cast<std::size_t>(kDecaySeconds * rate);
  if (soundEnd == 0 || length == 0) return;
  const std::size_t start = soundEnd > length ? soundEnd - length : 0;
  const double decibelsPerSample = kDecayDecibels / static_cast<double>(length);
  for (std::size_t i = start; i < soundEnd; ++i) {
    const double gain = std::pow(10.0, -decibelsPerSample * static_cast<double>(i - start) / 20.0);
    speech[i] = static_cast<std::int16_t>(std::lround(gain * speech[i]));
  }
}

}  // namespace engine
