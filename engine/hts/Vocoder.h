// Speech from the voice's generated parameters: an excitation at the pitch
// of every frame, shaped by the frame's spectral envelope through the MLSA
// filter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct VocoderFrames {
  std::size_t size = 0;            // mel-cepstral coefficients per frame
  std::vector<double> melCepstra;  // frame after frame, for `allPass` at the rate of the speech
  std::vector<double> periods;     // pitch period per frame in samples; 0 for unvoiced
  double samplesPerFrame = 0.0;    // need not be whole
  double allPass = 0.0;
  // Where the voice mixes noise into voiced frames: each frame's low-pass
  // filter for the pulses at the rate of the speech, `lowPassSize` taps
  // (see MakeExcitation); none, and voiced frames are pulses alone.
  std::size_t lowPassSize = 0;
  std::vector<double> lowPasses;
  // 0 for the usual noise; another value draws other noise (MakeExcitation).
  std::uint64_t noiseVariant = 0;
};

// The speech, frames x samplesPerFrame samples (rounded). Within each frame
// the filter moves linearly, sample by sample, from the previous frame's
// envelope to its own.
std::vector<double> Vocode(const VocoderFrames& frames);

}  // namespace engine
