// The sample buffers of one copy of the engine, kept from call to call so
// that a long script does not cost fresh memory, and page faults, for every
// phrase.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct SpeechBuffers {
  // The voice's speech at speechRate, on the scale of 16-bit samples but not
  // held to their range: the level is set afterwards, peaks included.
  std::vector<float> speech;
  int speechRate = 0;
  std::vector<std::int16_t> espeak;  // espeak-ng's samples as it makes them
  std::vector<std::int16_t> normal;  // espeak-ng: the same text at the normal speed, for its length
  std::vector<float> resampled;      // the speech at OutputSampleRate()
  std::vector<std::int16_t> wave;    // the result
};

}  // namespace engine
