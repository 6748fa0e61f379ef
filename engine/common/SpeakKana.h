// The whole way from the notation to samples: read the kana, have the
// folder's voice speak them at the speed asked for, bring the speech to the
// images' rate.
#pragma once

#include "SpeechBuffers.h"
#include "Voices.h"

namespace engine {

// Speaks `text` into buffers.wave and returns 0, or returns the engine's error
// code. `text` may be null; `speed` outside 50..300 is held to that range.
int SpeakKana(const char* text, int speed, const VoiceProfile& voice, SpeechBuffers& buffers);

}  // namespace engine
