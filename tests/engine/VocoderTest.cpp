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
#include "LowPassAtRate.h"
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

TEST(Excitation, AnotherNoiseVariantDrawsIndependentNoiseOfTheSamePower) {
  const std::vector<double> periods(200, 0.0);
  const std::vector<std::size_t> starts = FrameStarts(periods.size(), 40.0);
  const std::vector<double> usual = MakeExcitation(periods, starts);
  EXPECT_EQ(usual, MakeExcitation(periods, starts, {}, 0, 0));
  const double count = static_cast<double>(usual.size());
  for (std::uint64_t variant : {1U, 2U, 1000U}) {
    SCOPED_TRACE(variant);
    const std::vector<double> other = MakeExcitation(periods, starts, {}, 0, variant);
    ASSERT_EQ(other.size(), usual.size());
    double squares = 0.0, product = 0.0;
    for (std::size_t n = 0; n < other.size(); ++n) {
      squares += other[n] * other[n];
      product += other[n] * usual[n];
    }
    EXPECT_NEAR(squares / count, 1.0, 0.05);
    // Independent draws of 8000 samples correlate by some 0.011 r.m.s.
    EXPECT_LT(std::abs(product / count), 0.05);
    EXPECT_EQ(other, MakeExcitation(periods, starts, {}, 0, variant));
  }
}

// A 31-tap low-pass at 48 kHz cutting off at `cutoff` hertz, like a voice's.
std::vector<double> VoiceLikeLowPass(double cutoff) {
  std::vector<double> taps(31);
  const double band = 2.0 * cutoff / 48000.0;
  for (std::size_t n = 0; n < taps.size(); ++n) {
    const double offset = static_cast<double>(n) - 15.0;
    const double x = std::numbers::pi * band * offset;
    const double hamming = 0.54 + 0.46 * std::cos(std::numbers::pi * offset / 16.0);
    taps[n] = band * (offset == 0.0 ? 1.0 : std::sin(x) / x) * hamming;
  }
  return taps;
}

// The magnitude of a centred filter's response at `hertz`.
double Response(const std::vector<double>& taps, double rate, double hertz) {
  std::complex<double> sum = 0.0;
  const double centre = static_cast<double>(taps.size() - 1) / 2.0;
  for (std::size_t n = 0; n < taps.size(); ++n) {
    sum += taps[n] * std::polar(1.0, -2.0 * std::numbers::pi * hertz * (static_cast<double>(n) - centre) / rate);
  }
  return std::abs(sum);
}

TEST(LowPassAtRate, KeepsTheVoicesResponseUpToHalfTheLowerRate) {
  for (double cutoff : {3000.0, 5000.0, 6500.0}) {
    const std::vector<double> voice = VoiceLikeLowPass(cutoff);
    const std::vector<double> atRate = LowPassAtRate(voice.data(), voice.size(), 48000.0, 16000.0);
    ASSERT_EQ(atRate.size(), 2 * kLowPassHalfWidth + 1);
    for (double hertz = 0.0; hertz <= 7500.0; hertz += 250.0) {
      EXPECT_NEAR(Response(atRate, 16000.0, hertz), Response(voice, 48000.0, hertz), 0.02)
          << "cut off at " << cutoff << ", at " << hertz << " Hz";
    }
  }
}

// Of the energy between `low` and `high` hertz of `samples` at 16 kHz, the
// share that falls between the harmonics of a period of `period` samples
// (which divides the number of samples): the aperiodic part.
double AperiodicShare(const std::vector<double>& samples, std::size_t period, double low, double high) {
  const double count = static_cast<double>(samples.size());
  const std::size_t harmonicBins = samples.size() / period;
  double between = 0.0, all = 0.0;
  for (auto bin = static_cast<std::size_t>(low * count / 16000.0); bin <= static_cast<std::size_t>(high * count / 16000.0);
       ++bin) {
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
      sum += samples[n] * std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(bin * n % samples.size()) / count);
    }
    all += std::norm(sum);
    if (bin % harmonicBins != 0) between += std::norm(sum);
  }
  return between / all;
}

// The energy of `samples` at 16 kHz between `low` and `high` hertz.
double BandEnergy(const std::vector<double>& samples, double low, double high) {
  const double count = static_cast<double>(samples.size());
  double energy = 0.0;
  for (auto bin = static_cast<std::size_t>(low * count / 16000.0); bin <= static_cast<std::size_t>(high * count / 16000.0);
       ++bin) {
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
      sum += samples[n] * std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(bin * n % samples.size()) / count);
    }
    energy += std::norm(sum);
  }
  return energy;
}

// Eighty frames of 200 Hz at 16 kHz, each with the voice's low-pass filter
// (cutting off at 5 kHz) brought to that rate.
struct VoicedFrames {
  std::vector<double> periods = std::vector<double>(80, 80.0);
  std::vector<std::size_t> starts;
  std::vector<double> taps;
  std::vector<double> lowPasses;
};

VoicedFrames VoicedFramesWithALowPass() {
  VoicedFrames frames;
  const std::vector<double> voice = VoiceLikeLowPass(5000.0);
  frames.taps = LowPassAtRate(voice.data(), voice.size(), 48000.0, 16000.0);
  for (std::size_t frame = 0; frame < frames.periods.size(); ++frame) {
    frames.lowPasses.insert(frames.lowPasses.end(), frames.taps.begin(), frames.taps.end());
  }
  frames.starts = FrameStarts(frames.periods.size(), 80.0);
  return frames;
}

TEST(Excitation, VoicedFramesWithALowPassAreNoiseAboveItsCutOff) {
  const VoicedFrames frames = VoicedFramesWithALowPass();
  const std::vector<double> mixed = MakeExcitation(frames.periods, frames.starts, frames.lowPasses, frames.taps.size());
  const std::vector<double> pulses = MakeExcitation(frames.periods, frames.starts);
  // Fifty whole periods from well inside.
  const std::vector<double> mixedMiddle(mixed.begin() + 1200, mixed.begin() + 5200);
  const std::vector<double> pulsesMiddle(pulses.begin() + 1200, pulses.begin() + 5200);

  EXPECT_LT(AperiodicShare(pulsesMiddle, 80, 5500.0, 7500.0), 0.01);
  EXPECT_GT(AperiodicShare(mixedMiddle, 80, 5500.0, 7500.0), 0.9);
  EXPECT_LT(AperiodicShare(mixedMiddle, 80, 100.0, 3500.0), 0.05);
  double squares = 0.0;
  for (double sample : mixedMiddle) squares += sample * sample;
  // Unit power but for the edge of the filter, where pulses and noise both
  // pass at some half their amplitude: about 0.85 for this one.
  EXPECT_NEAR(squares / static_cast<double>(mixedMiddle.size()), 0.85, 0.05);
  EXPECT_EQ(mixed, MakeExcitation(frames.periods, frames.starts, frames.lowPasses, frames.taps.size()));
}

TEST(Excitation, AnotherNoiseVariantChangesTheNoiseOfVoicedFramesAndNotTheirPulses) {
  const VoicedFrames frames = VoicedFramesWithALowPass();
  const std::vector<double> usual = MakeExcitation(frames.periods, frames.starts, frames.lowPasses, frames.taps.size());
  const std::vector<double> other = MakeExcitation(frames.periods, frames.starts, frames.lowPasses, frames.taps.size(), 7);
  // Fifty whole periods from well inside: the change is noise above the
  // cut-off, as loud as the noise it replaces, and nothing below.
  std::vector<double> change, usualMiddle;
  double usualSquares = 0.0, otherSquares = 0.0;
  for (std::size_t n = 1200; n < 5200; ++n) {
    change.push_back(other[n] - usual[n]);
    usualMiddle.push_back(usual[n]);
    usualSquares += usual[n] * usual[n];
    otherSquares += other[n] * other[n];
  }
  EXPECT_NEAR(otherSquares / usualSquares, 1.0, 0.05);
  EXPECT_LT(BandEnergy(change, 100.0, 3500.0), 1e-3 * BandEnergy(change, 5500.0, 7500.0));
  // Two independent noises differ by twice the power of either: the change
  // above the cut-off is the whole of the noise there, not a part of it.
  EXPECT_NEAR(BandEnergy(change, 5500.0, 7500.0) / BandEnergy(usualMiddle, 5500.0, 7500.0), 2.0, 0.3);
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
