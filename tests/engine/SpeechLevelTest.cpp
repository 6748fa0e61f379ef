// The level stage every voice's speech goes through: the offset taken out,
// the voice's gain, and a limiter that touches only the rare peaks above its
// ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "SpeechLevel.h"

namespace engine {
namespace {

constexpr int kRate = 8000;

std::vector<float> Tone(double hertz, double amplitude, double seconds, int rate = kRate, double offset = 0.0) {
  std::vector<float> tone(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<float>(offset + amplitude * std::sin(2.0 * std::numbers::pi * hertz * i / rate));
  }
  return tone;
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double energy = 0.0;
  for (std::size_t i = from; i < to; ++i) energy += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(energy / static_cast<double>(to - from));
}

TEST(SpeechLevel, OffsetGoesAndTheVoiceStays) {
  constexpr int kVoiceRate = 16000;
  // A voice at 100 Hz riding on an offset of 1.5 % of full scale.
  std::vector<float> speech = Tone(100.0, 3000.0, 1.0, kVoiceRate, 500.0);
  SetSpeechLevel(speech, kVoiceRate, 0.0);
  // After the filter has settled (some tens of milliseconds).
  const std::size_t settled = kVoiceRate / 10;
  double sum = 0.0;
  for (std::size_t i = settled; i < speech.size(); ++i) sum += speech[i];
  EXPECT_LT(std::abs(sum / static_cast<double>(speech.size() - settled)), 32768 * 0.001);
  EXPECT_NEAR(Rms(speech, settled, speech.size()), 3000.0 / std::sqrt(2.0), 3000.0 * 0.03);
}

TEST(SpeechLevel, GainIsInDecibels) {
  for (double gain : {-6.0, 0.0, 3.0}) {
    std::vector<float> speech = Tone(440.0, 1000.0, 0.5, kRate);
    SetSpeechLevel(speech, kRate, gain);
    EXPECT_NEAR(20.0 * std::log10(Rms(speech, kRate / 10, speech.size()) / (1000.0 / std::sqrt(2.0))), gain, 0.1)
        << gain;
  }
}

TEST(SpeechLevel, SpeechBelowTheCeilingIsLeftAsItIs) {
  const std::vector<float> speech = Tone(220.0, 25000.0, 0.5);
  std::vector<std::int16_t> samples;
  LimitPeaks(speech, kRate, samples);
  ASSERT_EQ(samples.size(), speech.size());
  for (std::size_t i = 0; i < speech.size(); ++i) ASSERT_EQ(samples[i], std::lround(speech[i])) << i;
}

TEST(SpeechLevel, PeaksAreHeldBelowTheCeilingAndOnlyThey) {
  const double ceiling = 32768.0 * std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
  struct Case {
    const char* what;
    double peakAmplitude;  // of the loud stretch in the middle
    double peakSeconds;
  };
  const Case cases[] = {
      {"a syllable 3 dB over", 41000.0, 0.15},
      {"a click far over", 200000.0, 0.002},
      {"a long loud stretch", 60000.0, 1.0},
  };
  for (const Case& row : cases) {
    // Speech at a running level, the loud stretch, the running level again.
    std::vector<float> speech = Tone(180.0, 8000.0, 1.0);
    const std::size_t loudFrom = speech.size();
    const std::vector<float> loud = Tone(180.0, row.peakAmplitude, row.peakSeconds);
    speech.insert(speech.end(), loud.begin(), loud.end());
    const std::size_t loudTo = speech.size();
    const std::vector<float> after = Tone(180.0, 8000.0, 1.0);
    speech.insert(speech.end(), after.begin(), after.end());

    std::vector<std::int16_t> samples;
    LimitPeaks(speech, kRate, samples);
    ASSERT_EQ(samples.size(), speech.size()) << row.what;
    int highest = 0;
    for (std::int16_t sample : samples) highest = std::max(highest, std::abs(static_cast<int>(sample)));
    EXPECT_LE(highest, ceiling) << row.what;
    // Held at the ceiling, not far below it.
    EXPECT_GT(highest, ceiling * 0.9) << row.what;
    // Untouched a little before the peak and some time after it.
    const std::size_t before = loudFrom - kRate / 50;  // 20 ms
    const std::size_t recovered = loudTo + kRate / 2;   // 500 ms
    for (std::size_t i = 0; i < before; ++i) ASSERT_EQ(samples[i], std::lround(speech[i])) << row.what << " " << i;
    for (std::size_t i = recovered; i < speech.size(); ++i) {
      ASSERT_NEAR(samples[i], speech[i], std::abs(speech[i]) * 0.002 + 1.0) << row.what << " " << i;
    }
  }
}

}  // namespace
}  // namespace engine
