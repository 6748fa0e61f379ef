// The voice describes each frame's spectral envelope as a mel-cepstrum: the
// cosine series of its log magnitude over a frequency axis warped by a
// first-order all-pass filter, for the voice's own sampling rate. Speech
// made at a lower rate needs the same envelope over the lower band only, as
// a mel-cepstrum for that rate and its own all-pass constant.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct MelCepstrumFormat {
  double allPass;     // the all-pass constant that warps the frequency axis
  double sampleRate;  // in hertz
};

// A linear map from mel-cepstra of one format to another: (order + 1)
// coefficients in, as many out.
struct CepstrumWarp {
  std::size_t size = 0;
  std::vector<double> matrix;  // row-major, size x size
  double gain = 0.0;           // added to the 0th coefficient
};

// The map that keeps the envelope from 0 Hz to half of `to`'s sample rate,
// which must not exceed `from`'s. The gain keeps the level of the speech:
// the vocoder's excitation has the same power per sample at every rate, so
// at a lower rate the same power fills a narrower band.
CepstrumWarp MakeCepstrumWarp(std::size_t order, MelCepstrumFormat from, MelCepstrumFormat to);

// Rewrites one frame's coefficients in place.
void WarpCepstrum(const CepstrumWarp& warp, double* coefficients, std::vector<double>& scratch);

}  // namespace engine
