/*
 * Brings a filter to a lower rate by placing each original tap's band-limited impulse at its time
 * in new samples, summing them at each kept tap, then tapering.
 */
#include "LowPassAtRate.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

double Sinc(double x) {
  if (x == 0.0) return 1.0;
  return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

}  // namespace

std::vector<double> LowPassAtRate(const double* taps, std::size_t count, double fromRate, double toRate) {
  constexpr auto kHalf = static_cast<double>(kLowPassHalfWidth);
  std::vector<double> result(2 * kLowPassHalfWidth + 1, 0.0);
  // Converts original-sample distances to new samples: 48 kHz to 16 kHz gives 1/3, so a tap three
  // old samples from centre lands one new sample away.
  const double ratio = toRate / fromRate;
  // The middle tap's index, e.g. 15 for 31 taps.
  const double centre = static_cast<double>(count - 1) / 2.0;
  for (std::size_t k = 0; k < result.size(); ++k) {
    const double offset = static_cast<double>(k) - kHalf;
    // A Hann taper over one more tap each side than is kept.
    const double taper = 0.5 + 0.5 * std::cos(std::numbers::pi * offset / (kHalf + 1.0));
    double sum = 0.0;
    for (std::size_t n = 0; n < count; ++n) sum += taps[n] * Sinc(offset - (static_cast<double>(n) - centre) * ratio);
    result[k] = taper * sum;
  }
  return result;
}

}  // namespace engine
