// The engine's own vocoder: the MLSA filter gives the envelope its
// mel-cepstrum describes, the excitation puts its pulses where the pitch
// puts them (between samples too) with unit power per sample, and the
// speech lasts exactly as many samples as its frames, whole or not.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "Excitation.h"
#include "FrameSamples.h"
#include "MelCepstrumMagnitude.h"
#include "MlsaFilter.h"
#include "Vocoder.h"

namespace engine {
namespace {

double Decibels(double nepers) { return nepers * 20.0 / std::numbers::ln10; }

TEST(MlsaFilter, ImpulseResponseHasTheEnvelopeOfItsMelCepstrum) {
  struct Case {
    const char* name;
    double allPass;
    std::vector<double> cepstrum;
  };
  std::vector<double> voiceLike(35);
  voiceLike[0] = 1.5;
  for (std::size_t m = 1; m < voiceLike.size(); ++m) {
    const double md = static_cast<double>(m);
    voiceLike[m] = (1.6 * std::cos(1.1 * md) + 0.9 * std::sin(2.3 * md + 0.4)) / md * std::exp(-0.04 * md);
  }
  const Case cases[] = {
      {"gain only", 0.31, {0.7}},
      {"steep tilt", 0.31, {0.0, 1.8, 0.3}},
      {"voice at 8 kHz", 0.31, voiceLike},
      {"voice at 16 kHz", 0.42, voiceLike},
      {"voice at 48 kHz", 0.55, voiceLike},
  };
  for (const Case& row : cases) {
    std::vector<double> coefficients(row.cepstrum.size());
    MelCepstrumToFilter(row.cepstrum.data(), row.cepstrum.size(), row.allPass, coefficients.data());
    MlsaFilter filter(row.cepstrum.size() - 1, row.allPass);
    std::vector<double> response(8192);
    for (std::size_t n = 0; n < response.size(); ++n) {
      response[n] = filter.Filter(n == 0 ? 1.0 : 0.0, coefficients.data());
    }
    double largest = 0.0;
    for (double omega = 0.01; omega < std::numbers::pi; omega += 0.05) {
      std::complex<double> sum = 0.0;
      for (std::size_t n = 0; n < response.size(); ++n) {
        sum += response[n] * std::polar(1.0, -omega * static_cast<double>(n));
      }
      const double error = std::log(std::abs(sum)) - enginetest::MelCepstrumLogMagnitude(row.cepstrum, row.allPass, omega);
      largest = std::max(largest, std::abs(Decibels(error)));
    }
    EXPECT_LT(largest, 0.2) << row.name;
  }
}

TEST(Excitation, PulsesFallWhereThePitchPutsThemBetweenSamples) {
  for (double period : {80.3, 97.77, 120.5}) {
    const std::vector<double> periods(40, period);
    const std::vector<double> excitation = MakeExcitation(periods, FrameStarts(periods.size(), 40.0));
    // The centre of each pulse's energy: the pulse is symmetric about its
    // instant, and its neighbours are out of reach.
    for (int pulse = 1; static_cast<double>(pulse + 1) * period < static_cast<double>(excitation.size()); ++pulse) {
      const double instant = pulse * period;
      double weighted = 0.0, energy = 0.0;
      const auto first = static_cast<std::size_t>(instant - period / 2);
      for (std::size_t at = first; at < static_cast<std::size_t>(instant + period / 2); ++at) {
        const double power = excitation[at] * excitation[at];
        weighted += power * static_cast<double>(at);
        energy += power;
      }
      EXPECT_NEAR(weighted / energy, instant, 0.01) << "period " << period << ", pulse " << pulse;
      // A pulse of sqrt(period): one period carries as much as `period`
      // samples of unit power, but for the top few per cent of the band,
      // which the pulse leaves out as resampling would.
      EXPECT_GT(energy, 0.93 * period) << "period " << period << ", pulse " << pulse;
      EXPECT_LT(energy, 1.0 * period) << "period " << period << ", pulse " << pulse;
    }
  }
}

TEST(Excitation, PeriodGlidesFromThePreviousFrameToItsOwn) {
  // 100 samples, then 60: within the second frame the period shortens
  // linearly, and each period lasts what the pitch is when it ends.
  const std::vector<double> periods = {100.0, 100.0, 100.0, 60.0, 60.0, 60.0};
  const std::vector<std::size_t> starts = FrameStarts(periods.size(), 200.0);
  const std::vector<double> excitation = MakeExcitation(periods, starts);
  std::vector<double> instants;
  for (std::size_t at = 1; at + 1 < excitation.size(); ++at) {
    if (excitation[at] > 3.0 && excitation[at] >= excitation[at - 1] && excitation[at] > excitation[at + 1]) {
      instants.push_back(static_cast<double>(at));
    }
  }
  ASSERT_GT(instants.size(), 10u);
  for (std::size_t k = 1; k < instants.size(); ++k) {
    const double end = instants[k];
    const double frame = std::floor(end / 200.0);
    const double from = periods[static_cast<std::size_t>(frame) - (frame > 0 ? 1 : 0)];
    const double to = periods[static_cast<std::size_t>(frame)];
    const double pitch = from + (to - from) * (end - frame * 200.0) / 200.0;
    EXPECT_NEAR(instants[k] - instants[k - 1], pitch, 1.0) << "pulse " << k << " at " << end;
  }
}

TEST(Excitation, UnvoicedFramesAreNoiseOfUnitPowerTheSameOnEveryRun) {
  const std::vector<double> periods(200, 0.0);
  const std::vector<double> noise = MakeExcitation(periods, FrameStarts(periods.size(), 40.0));
  double sum = 0.0, squares = 0.0;
  for (double sample : noise) {
    sum += sample;
    squares += sample * sample;
  }
  const double count = static_cast<double>(noise.size());
  EXPECT_NEAR(sum / count, 0.0, 0.03);
  EXPECT_NEAR(squares / count, 1.0, 0.05);
  EXPECT_EQ(noise, MakeExcitation(periods, FrameStarts(periods.size(), 40.0)));
}

TEST(Vocoder, LastsItsFramesTimesTheFractionalFramePeriod) {
  struct Case {
    std::size_t frames;
    double samplesPerFrame;
    std::size_t samples;
  };
  for (const Case& row : {Case{100, 40.0, 4000}, Case{100, 26.6667, 2667}, Case{333, 80.123, 26681},
                          Case{7, 13.3333, 93}}) {
    VocoderFrames frames;
    frames.size = 3;
    frames.melCepstra.assign(row.frames * frames.size, 0.0);
    frames.periods.assign(row.frames, 0.0);
    for (std::size_t frame = 0; frame < row.frames; frame += 2) frames.periods[frame] = 61.5;
    frames.samplesPerFrame = row.samplesPerFrame;
    frames.allPass = 0.31;
    EXPECT_EQ(Vocode(frames).size(), row.samples) << row.frames << " frames of " << row.samplesPerFrame;
  }
}

TEST(Vocoder, LevelFollowsTheGainOfEachFrame) {
  // A flat envelope at gain e^c0 over voiced frames: speech of that RMS.
  for (double gain : {0.5, 2.0, 40.0}) {
    VocoderFrames frames;
    frames.size = 5;
    frames.melCepstra.assign(100 * frames.size, 0.0);
    for (std::size_t frame = 0; frame < 100; ++frame) frames.melCepstra[frame * frames.size] = std::log(gain);
    frames.periods.assign(100, 57.3);
    frames.samplesPerFrame = 40.0;
    frames.allPass = 0.31;
    const std::vector<double> speech = Vocode(frames);
    double squares = 0.0;
    for (std::size_t at = 400; at < 3600; ++at) squares += speech[at] * speech[at];
    EXPECT_NEAR(std::sqrt(squares / 3200.0), gain, 0.05 * gain);
  }
}

}  // namespace
}  // namespace engine
