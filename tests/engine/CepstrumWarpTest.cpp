// A mel-cepstrum brought to another rate and all-pass constant describes the
// same envelope over the lower band, measured through the all-pass filter's
// own transfer function rather than the warping formula.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CepstrumWarp.h"
#include "MelCepstrumMagnitude.h"

namespace engine {
namespace {

// log |H| at `hertz`.
double LogMagnitude(const std::vector<double>& cepstrum, MelCepstrumFormat format, double hertz) {
  return enginetest::MelCepstrumLogMagnitude(cepstrum, format.allPass,
                                             2.0 * std::numbers::pi * hertz / format.sampleRate);
}

// An envelope with formant-like peaks, its coefficients fading as a voice's do.
std::vector<double> VoiceLikeCepstrum(std::size_t order) {
  std::vector<double> cepstrum(order + 1);
  cepstrum[0] = 4.0;
  for (std::size_t m = 1; m <= order; ++m) {
    const double md = static_cast<double>(m);
    cepstrum[m] = (1.2 * std::cos(1.1 * md) + 0.7 * std::sin(2.3 * md + 0.4)) / md * std::exp(-0.04 * md);
  }
  return cepstrum;
}

TEST(CepstrumWarp, KeepsTheEnvelopeOverTheLowerBand) {
  struct Case {
    MelCepstrumFormat from;
    MelCepstrumFormat to;
  };
  const Case cases[] = {
      {{0.55, 48000}, {0.42, 16000}},  // the voice as recorded, to the vocoder's rate
      {{0.46, 48000}, {0.42, 16000}},  // the voice folders' own constants
      {{0.58, 48000}, {0.42, 16000}},
      {{0.55, 48000}, {0.31, 8000}},   // to the output rate
      {{0.46, 48000}, {0.31, 8000}},
      {{0.58, 48000}, {0.31, 8000}},
      {{0.42, 16000}, {0.42, 16000}},  // same format: nothing changes
  };
  constexpr std::size_t kOrder = 34;
  constexpr double kHeardTop = 0.95 * 4000.0;
  const std::vector<double> source = VoiceLikeCepstrum(kOrder);
  for (const Case& row : cases) {
    std::vector<double> warped = source;
    std::vector<double> scratch;
    const CepstrumWarp warp = MakeCepstrumWarp(kOrder, row.from, row.to);
    WarpCepstrum(warp, warped.data(), scratch);
    // Closely over the band the output keeps (to 95 % of 4 kHz), as the
    // speech is heard; within half a decibel over the rest of the new band
    // (to 95 % of it), which shapes the filter's phase.
    const double top = 0.95 * row.to.sampleRate / 2.0;
    double largestHeard = 0.0, largest = 0.0;
    for (double hertz = 25.0; hertz <= top; hertz += 25.0) {
      // In decibels: 20 log10(e) per neper.
      const double difference = std::abs(LogMagnitude(warped, row.to, hertz) -
                                         LogMagnitude(source, row.from, hertz) - warp.gain) *
                                20.0 / std::numbers::ln10;
      largest = std::max(largest, difference);
      if (hertz <= kHeardTop) largestHeard = std::max(largestHeard, difference);
    }
    EXPECT_LT(largestHeard, 0.2) << row.from.allPass << " at " << row.from.sampleRate << " to " << row.to.allPass
                                 << " at " << row.to.sampleRate;
    EXPECT_LT(largest, 0.5) << row.from.allPass << " at " << row.from.sampleRate << " to " << row.to.allPass
                            << " at " << row.to.sampleRate;
  }
}

TEST(CepstrumWarp, GainKeepsThePowerPerHertz) {
  // The excitation has unit power per sample at every rate: at a sixth of the
  // rate, a sixth of the band carries all of it.
  const CepstrumWarp warp = MakeCepstrumWarp(10, {0.55, 48000}, {0.31, 8000});
  EXPECT_NEAR(std::exp(2.0 * warp.gain), 1.0 / 6.0, 1e-12);
  const CepstrumWarp same = MakeCepstrumWarp(10, {0.42, 16000}, {0.42, 16000});
  EXPECT_EQ(same.gain, 0.0);
}

}  // namespace
}  // namespace engine
