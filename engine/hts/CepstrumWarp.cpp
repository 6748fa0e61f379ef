#include "CepstrumWarp.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The points of the target's warped axis on which the envelope is sampled;
// many more than coefficients, so that the cosine series of the samples is
// the series of the envelope.
constexpr std::size_t kPoints = 256;

// The phase of a first-order all-pass with constant `allPass` at the angular
// frequency `omega` (0..pi): the warped frequency. The constant's negative
// warps back.
double Warped(double omega, double allPass) {
  return std::atan2((1.0 - allPass * allPass) * std::sin(omega),
                    (1.0 + allPass * allPass) * std::cos(omega) - 2.0 * allPass);
}

}  // namespace

CepstrumWarp MakeCepstrumWarp(std::size_t order, MelCepstrumFormat from, MelCepstrumFormat to) {
  CepstrumWarp warp;
  warp.size = order + 1;
  warp.matrix.assign(warp.size * warp.size, 0.0);
  warp.gain = -0.5 * std::log(from.sampleRate / to.sampleRate);

  // The log magnitude at a point of the target's warped axis is the source's
  // series at the warped frequency that the same hertz have in the source
  // (angular frequencies scale with the ratio of the rates).
  std::vector<double> targetCosines(warp.size * kPoints);
  std::vector<double> sourceCosines(warp.size * kPoints);
  for (std::size_t point = 0; point < kPoints; ++point) {
    const double target = std::numbers::pi * (static_cast<double>(point) + 0.5) / kPoints;
    const double frequency = Warped(target, -to.allPass) * to.sampleRate / from.sampleRate;
    const double source = Warped(frequency, from.allPass);
    for (std::size_t m = 0; m < warp.size; ++m) {
      targetCosines[m * kPoints + point] = std::cos(static_cast<double>(m) * target);
      sourceCosines[m * kPoints + point] = std::cos(static_cast<double>(m) * source);
    }
  }
  for (std::size_t row = 0; row < warp.size; ++row) {
    const double weight = (row == 0 ? 1.0 : 2.0) / kPoints;
    for (std::size_t column = 0; column < warp.size; ++column) {
      double sum = 0.0;
      for (std::size_t point = 0; point < kPoints; ++point) {
        sum += targetCosines[row * kPoints + point] * sourceCosines[column * kPoints + point];
      }
      warp.matrix[row * warp.size + column] = weight * sum;
    }
  }
  return warp;
}

void WarpCepstrum(const CepstrumWarp& warp, double* coefficients, std::vector<double>& scratch) {
  scratch.assign(coefficients, coefficients + warp.size);
  for (std::size_t row = 0; row < warp.size; ++row) {
    const double* weights = &warp.matrix[row * warp.size];
    double sum = 0.0;
    for (std::size_t column = 0; column < warp.size; ++column) sum += weights[column] * scratch[column];
    coefficients[row] = sum;
  }
  coefficients[0] += warp.gain;
}

}  // namespace engine
