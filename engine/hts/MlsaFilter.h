// The mel-log-spectrum-approximation (MLSA) filter: the filter whose log
// magnitude response is a mel-cepstrum, the cosine series over a frequency
// axis warped by a first-order all-pass. It shapes the vocoder's excitation
// into speech, one sample at a time, with coefficients that may change on
// every sample.
//
// exp() of the series is a filter no finite structure makes exactly; a Pade
// approximant of exp() does, as feedback around the series itself (which
// delays by at least a sample). The series is split into its first term and
// the rest, each approximated on its own, so that neither grows beyond where
// the approximant holds.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The filter's own coefficients for a mel-cepstrum c(0..M) with all-pass
// constant `allPass`: b(M) = c(M), b(m) = c(m) - allPass * b(m + 1). b(0) is
// the log gain.
void MelCepstrumToFilter(const double* cepstrum, std::size_t size, double allPass, double* coefficients);

// The series b(first..last) as a filter: each term m is b(m) times the
// warping's first-order section (1 - a^2) z^-1 / (1 - a z^-1) followed by
// m - 1 all-pass sections (z^-1 - a) / (1 - a z^-1).
struct MelSeries {
  double lowPass = 0.0;        // the first-order section's state
  std::vector<double> terms;   // each term's last output, 1..last (0 unused)
};

struct MlsaFilter {
  MlsaFilter(std::size_t order, double allPass);

  // One sample through the filter with coefficients b(0..order).
  double Filter(double sample, const double* coefficients);

  std::size_t order;
  double allPass;
  // Each stage applies its series once for every power of the approximant.
  std::vector<MelSeries> firstTerm;
  std::vector<MelSeries> otherTerms;
};

}  // namespace engine
