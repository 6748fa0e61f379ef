// The HTS voice of this copy of the library: loaded from its file once, on
// the first phrase the copy speaks, and released when the copy is unloaded.
#pragma once

#include <HTS_engine.h>

#include <cstddef>

#include "CepstrumWarp.h"
#include "Voices.h"

namespace engine {

struct HtsVoice {
  HTS_Engine engine{};
  std::size_t sampleRate = 0;   // as the voice was trained
  std::size_t framePeriod = 0;  // samples per frame at that rate
  double allPass = 0.0;         // the all-pass constant of the voice's spectra
  // The voice's spectra brought to the engine vocoder's rate, for the all-pass
  // constant they are read with.
  CepstrumWarp vocoderWarp;
  double vocoderWarpAllPass = 0.0;
};

// The voice of this copy's folder, or null when its data cannot be read (not
// installed, or not a voice file). The first call's settings decide.
HtsVoice* LoadedHtsVoice(const HtsSettings& settings);

}  // namespace engine
