// The espeak-ng voice: morae in, espeak-ng's speech out, at the speed asked
// for.
#pragma once

#include <vector>

#include "KanaReader.h"
#include "SpeechBuffers.h"
#include "Voices.h"

namespace engine {

// Speaks the morae into buffers.speech (at buffers.speechRate) and returns 0,
// or returns the engine's error code. `speed` is within 50..300.
int SpeakWithEspeak(const std::vector<Mora>& morae, int speed, const EspeakSettings& voice,
                    SpeechBuffers& buffers);

}  // namespace engine
