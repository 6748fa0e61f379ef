// The envelope a mel-cepstrum describes, computed straight from the
// all-pass filter's own transfer function, as the tests of the engine's
// spectra check it against.
#pragma once

#include <complex>
#include <vector>

namespace enginetest {

// log |H| at angular frequency `omega` (0..pi): the series in powers of the
// all-pass's z^-1.
inline double MelCepstrumLogMagnitude(const std::vector<double>& cepstrum, double allPass, double omega) {
  const std::complex<double> delay = std::polar(1.0, -omega);
  const std::complex<double> warped = (delay - allPass) / (1.0 - allPass * delay);
  std::complex<double> power = 1.0;
  double sum = 0.0;
  for (double coefficient : cepstrum) {
    sum += coefficient * power.real();
    power *= warped;
  }
  return sum;
}

}  // namespace enginetest
