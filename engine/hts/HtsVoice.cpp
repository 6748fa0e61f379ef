#include "HtsVoice.h"

#include <string>

#include "HtsVoiceFile.h"

namespace engine {
namespace {

struct VoiceOfThisCopy {
  HtsVoice voice;
  bool loaded = false;

  explicit VoiceOfThisCopy(const HtsSettings& settings) {
    std::string file = HtsVoiceFile(settings);
    // libhtsengine reports a missing file on the error stream; a voice that
    // is not there is simply not used.
    if (file.empty()) return;
    HTS_Engine_initialize(&voice.engine);
    char* voices[] = {file.data()};
    loaded = HTS_Engine_load(&voice.engine, voices, 1) == TRUE;
    if (!loaded) {
      HTS_Engine_clear(&voice.engine);
      return;
    }
    voice.sampleRate = HTS_Engine_get_sampling_frequency(&voice.engine);
    voice.framePeriod = HTS_Engine_get_fperiod(&voice.engine);
    voice.allPass = HTS_Engine_get_alpha(&voice.engine);
  }
  ~VoiceOfThisCopy() {
    if (loaded) HTS_Engine_clear(&voice.engine);
  }
  VoiceOfThisCopy(const VoiceOfThisCopy&) = delete;
  VoiceOfThisCopy& operator=(const VoiceOfThisCopy&) = delete;
};

}  // namespace

HtsVoice* LoadedHtsVoice(const HtsSettings& settings) {
  // A copy of the library speaks with one voice, its folder's.
  static VoiceOfThisCopy copy(settings);
  return copy.loaded ? &copy.voice : nullptr;
}

}  // namespace engine
