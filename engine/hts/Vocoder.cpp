/*
 * Builds the excitation for all frames at once, turns each frame's mel-cepstrum into MLSA filter
 * coefficients, then filters the excitation in place, sample by sample, with the coefficients
 * ramped between frames.
 */
#include "Vocoder.h"

#include "Excitation.h"
#include "FrameSamples.h"
#include "MlsaFilter.h"

namespace engine {

std::vector<double> Vocode(const VocoderFrames& frames) {
  const std::size_t count = frames.periods.size();
  const std::size_t size = frames.size;
  if (count == 0 || size == 0) return {};
  const std::vector<std::size_t> starts = FrameStarts(count, frames.samplesPerFrame);
  std::vector<double> speech = MakeExcitation(frames.periods, starts, frames.lowPasses, frames.lowPassSize, frames.noiseVariant);

  std::vector<double> coefficients(count * size);
  for (std::size_t frame = 0; frame < count; ++frame) {
    MelCepstrumToFilter(&frames.melCepstra[frame * size], size, frames.allPass, &coefficients[frame * size]);
  }
  MlsaFilter filter(size - 1, frames.allPass);
  std::vector<double> now(size), step(size);
  for (std::size_t frame = 0; frame < count; ++frame) {
    const double* target = &coefficients[frame * size];
    // The first frame has no predecessor, so it ramps from its own coefficients and its step is
    // zero.
    const double* from = frame > 0 ? target - size : target;
    // `starts` holds one entry past the last frame, so frame + 1 is always in range.
    const double length = static_cast<double>(starts[frame + 1] - starts[frame]);
    for (std::size_t m = 0; m < size; ++m) {
      now[m] = from[m];
      step[m] = (target[m] - from[m]) / length;
    }
    for (std::size_t at = starts[frame]; at < starts[frame + 1]; ++at) {
      // Each excitation sample is replaced by its filtered value.
      speech[at] = filter.Filter(speech[at], now.data());
      for (std::size_t m = 0; m < size; ++m) now[m] += step[m];
    }
  }
  return speech;
}

}  // namespace engine
