#include "MlsaFilter.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// The [5/5] Pade approximant of exp(w): N(w) / N(-w) with
// N(w) = 1 + sum A(l) w^l, A(l) = (2L - l)! L! / ((2L)! l! (L - l)!).
// Within the range a voice's spectra give each stage (|w| up to about 4) it
// is within a small fraction of a decibel of exp().
constexpr std::size_t kPowers = 5;
constexpr std::array<double, kPowers + 1> kPade = {1.0, 1.0 / 2, 1.0 / 9, 1.0 / 72, 1.0 / 1008, 1.0 / 30240};

// The series' output for this sample, from its state alone (every term
// delays by a sample), with the all-pass chain moved on by one sample.
double SeriesOutput(MelSeries& series, const double* coefficients, std::size_t first, std::size_t last,
                    double allPass) {
  double carried = series.terms[1];  // the previous term's output one sample ago
  series.terms[1] = (1.0 - allPass * allPass) * series.lowPass;
  double sum = first <= 1 ? coefficients[1] * series.terms[1] : 0.0;
  for (std::size_t m = 2; m <= last; ++m) {
    const double before = series.terms[m];
    series.terms[m] = carried + allPass * (before - series.terms[m - 1]);
    carried = before;
    if (m >= first) sum += coefficients[m] * series.terms[m];
  }
  return sum;
}

void SeriesInput(MelSeries& series, double sample, double allPass) {
  series.lowPass = sample + allPass * series.lowPass;
}

// exp(series) applied to one sample: with s(l) the series applied l times to
// u, u = x - sum A(l) (-1)^l s(l) and y = u + sum A(l) s(l).
double PadeStage(std::vector<MelSeries>& powers, double sample, const double* coefficients, std::size_t first,
                 std::size_t last, double allPass) {
  std::array<double, kPowers + 1> applied{};
  double feedback = 0.0, feedforward = 0.0;
  for (std::size_t l = 1; l <= kPowers; ++l) {
    applied[l] = SeriesOutput(powers[l - 1], coefficients, first, last, allPass);
    feedback += (l % 2 == 1 ? kPade[l] : -kPade[l]) * applied[l];
    feedforward += kPade[l] * applied[l];
  }
  const double input = sample + feedback;
  applied[0] = input;
  for (std::size_t l = 1; l <= kPowers; ++l) SeriesInput(powers[l - 1], applied[l - 1], allPass);
  return input + feedforward;
}

}  // namespace

void MelCepstrumToFilter(const double* cepstrum, std::size_t size, double allPass, double* coefficients) {
  coefficients[size - 1] = cepstrum[size - 1];
  for (std::size_t m = size - 1; m-- > 0;) coefficients[m] = cepstrum[m] - allPass * coefficients[m + 1];
}

MlsaFilter::MlsaFilter(std::size_t order, double allPass)
    : order(order),
      allPass(allPass),
      firstTerm(kPowers, MelSeries{0.0, std::vector<double>(2, 0.0)}),
      otherTerms(kPowers, MelSeries{0.0, std::vector<double>(order + 1, 0.0)}) {}

double MlsaFilter::Filter(double sample, const double* coefficients) {
  const double shaped = order >= 1 ? PadeStage(firstTerm, sample, coefficients, 1, 1, allPass) : sample;
  const double speech = order >= 2 ? PadeStage(otherTerms, shaped, coefficients, 2, order, allPass) : shaped;
  return std::exp(coefficients[0]) * speech;
}

}  // namespace engine
