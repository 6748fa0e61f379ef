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
  // Whether its spectra have a global-variance model, which keeps them from
  // being smoothed flat when the speed shortens their states.
  bool keepsItsVariance = false;
  // The speaker the voice is made into: the folder's settings, or the voice
  // as recorded where the folder holds a voice file of its own.
  HtsSettings speaker{};
  // The voice's spectra brought to the engine vocoder's rate, for the all-pass
  // constant they are read with.
  CepstrumWarp vocoderWarp;
  double vocoderWarpAllPass = 0.0;
};

enum class HtsVoiceState {
  kNone,        // no voice file for this folder: it speaks with espeak-ng
  kLoaded,
  kUnreadable,  // a voice file that is not a Japanese HTS voice the engine can speak with
};

struct HtsVoiceOfCopy {
  HtsVoiceState state = HtsVoiceState::kNone;
  HtsVoice* voice = nullptr;  // when loaded
};

// The voice of this copy's folder (see ChooseHtsVoiceFile), read on the first
// call; the first call's arguments decide. Its speaker's gain is the one the
// speech gets.
HtsVoiceOfCopy LoadedHtsVoice(const HtsSettings& settings, bool folderSpeaksHts);

}  // namespace engine
