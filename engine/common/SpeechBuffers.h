// The sample buffers of one copy of the engine, kept from call to call so
// that a long script does not cost fresh memory, and page faults, for every
// phrase.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct SpeechBuffers {
  std::vector<std::int16_t> speech;  // the voice's samples, at speechRate
  int speechRate = 0;
  std::vector<std::int16_t> normal;  // espeak-ng: the same text at the normal speed, for its length
  std::vector<std::int16_t> wave;    // the result, at OutputSampleRate()
};

}  // namespace engine
