#include "HtsVoice.h"

#include <cstring>
#include <string>

#include "HtsVoiceFile.h"

namespace engine {
namespace {

// The engine writes the labels of the Japanese voices that open_jtalk
// speaks with, and vocodes a mel-cepstrum and a log F0 stream.
constexpr const char* kLabelFormat = "HTS_TTS_JPN";

bool SpeaksTheEnginesLabels(const HTS_ModelSet& model) {
  return model.fullcontext_format != nullptr && std::strcmp(model.fullcontext_format, kLabelFormat) == 0 &&
         model.num_streams >= 2 && model.stream_type != nullptr &&
         std::strncmp(model.stream_type, "MCP,LF0", 7) == 0 && model.stream != nullptr &&
         model.stream[0][0].vector_length > 1 && model.stream[0][1].is_msd;
}

struct VoiceOfThisCopy {
  HtsVoice voice;
  HtsVoiceState state = HtsVoiceState::kNone;

  VoiceOfThisCopy(const HtsSettings& settings, bool folderSpeaksHts) {
    HtsVoiceFileChoice file = ChooseHtsVoiceFile(settings, folderSpeaksHts);
    // A voice that is not there is simply not used.
    if (file.path.empty()) return;
    if (!LooksLikeJapaneseHtsVoice(file.path)) {
      state = HtsVoiceState::kUnreadable;
      return;
    }
    HTS_Engine_initialize(&voice.engine);
    char* voices[] = {file.path.data()};
    if (HTS_Engine_load(&voice.engine, voices, 1) != TRUE || !SpeaksTheEnginesLabels(voice.engine.ms)) {
      HTS_Engine_clear(&voice.engine);
      state = HtsVoiceState::kUnreadable;
      return;
    }
    state = HtsVoiceState::kLoaded;
    voice.sampleRate = HTS_Engine_get_sampling_frequency(&voice.engine);
    voice.framePeriod = HTS_Engine_get_fperiod(&voice.engine);
    voice.allPass = HTS_Engine_get_alpha(&voice.engine);
    const HTS_ModelSet& model = voice.engine.ms;
    voice.keepsItsVariance = model.gv != nullptr && model.gv[0] != nullptr && model.gv[0][0].vector_length != 0;
    voice.speaker = file.foldersOwn ? OwnHtsVoice() : settings;
  }
  ~VoiceOfThisCopy() {
    if (state == HtsVoiceState::kLoaded) HTS_Engine_clear(&voice.engine);
  }
  VoiceOfThisCopy(const VoiceOfThisCopy&) = delete;
  VoiceOfThisCopy& operator=(const VoiceOfThisCopy&) = delete;
};

}  // namespace

HtsVoiceOfCopy LoadedHtsVoice(const HtsSettings& settings, bool folderSpeaksHts) {
  // A copy of the library speaks with one voice, its folder's.
  static VoiceOfThisCopy copy(settings, folderSpeaksHts);
  return {copy.state, copy.state == HtsVoiceState::kLoaded ? &copy.voice : nullptr};
}

}  // namespace engine
