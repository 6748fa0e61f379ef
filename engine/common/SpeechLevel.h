// The level of a voice's speech: every voice is brought to one loudness by
// a fixed gain of its own, without the offset some voices carry, and its
// rare peaks are held below full scale, so that no image clips and a script
// that changes voices keeps one level.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Takes the offset (and what lies below 30 Hz) out of speech at `rate`
// samples per second, and raises or lowers it by `gainDecibels`.
void SetSpeechLevel(std::vector<float>& speech, int rate, double gainDecibels);

// The loudest sample of an image, in decibels below full scale, as the
// limiter leaves it.
inline constexpr double kPeakCeilingDecibels = -1.2;

// Lowers the rare stretches of speech at `rate` that would peak above the
// ceiling, gently and only around them, and gives the 16-bit samples.
void LimitPeaks(const std::vector<float>& speech, int rate, std::vector<std::int16_t>& samples);

}  // namespace engine
