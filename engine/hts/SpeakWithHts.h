// The HTS voice: morae in, the voice's own speech out, with the accents the
// notation writes.
#pragma once

#include <vector>

#include "HtsVoice.h"
#include "KanaReader.h"
#include "SpeechBuffers.h"
#include "Voices.h"

namespace engine {

// Speaks the morae with the loaded voice into buffers.speech (at
// buffers.speechRate) and returns 0, or returns the engine's error code.
// `speed` is within 50..300.
int SpeakWithHts(const std::vector<Mora>& morae, int speed, HtsVoice& voice, SpeechBuffers& buffers);

}  // namespace engine
