// The vocoder's frames laid on the samples. A frame may last a fractional
// number of samples (any speed but the normal one, or a rate that does not
// divide the voice's), so each frame starts on the sample nearest its exact
// start and the whole lasts exactly frames x samples per frame, rounded.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

// The first sample of every frame, and one more entry for the end.
inline std::vector<std::size_t> FrameStarts(std::size_t frames, double samplesPerFrame) {
  std::vector<std::size_t> starts(frames + 1);
  for (std::size_t frame = 0; frame <= frames; ++frame) {
    starts[frame] = static_cast<std::size_t>(std::lround(static_cast<double>(frame) * samplesPerFrame));
  }
  return starts;
}

}  // namespace engine
