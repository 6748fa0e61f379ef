#include "Voices.h"

#include <string>

#include "LibraryFolder.h"

namespace engine {
namespace {

// espeak-ng's voices: two female voices and two male ones besides the first,
// each its own variant and pitch so that they are told apart at once. No two
// share both pitch and range: that pair tells espeak-ng's current voice.
constexpr EspeakSettings kEspeakFemale{"ja+f2", 50, 52};
constexpr EspeakSettings kEspeakLowerFemale{"ja+f1", 38, 55};
constexpr EspeakSettings kEspeakHigherFemale{"ja+f5", 64, 60};
constexpr EspeakSettings kEspeakMale{"ja+m3", 50, 48};
constexpr EspeakSettings kEspeakDeepMale{"ja+m1", 36, 45};

// The HTS voice is one male speaker. The others are made from it: the pitch
// moves the voice, the all-pass constant its size, both together so that a
// higher voice also sounds like a smaller speaker. Each lies at least three
// half-tones from the next. Where the HTS voice is not installed, each
// folder speaks with the espeak-ng voice of the same kind.
constexpr VoiceProfile kVoices[] = {
    {"default", true, {0.0, 0.55}, kEspeakFemale},
    {"m1", true, {3.5, 0.52}, kEspeakMale},
    {"m2", true, {-3.5, 0.58}, kEspeakDeepMale},
    {"f1", true, {8.0, 0.49}, kEspeakLowerFemale},
    {"f2", true, {11.0, 0.46}, kEspeakHigherFemale},
    {"espeak", false, {}, kEspeakFemale},
    {"espeak-f1", false, {}, kEspeakLowerFemale},
    {"espeak-f2", false, {}, kEspeakHigherFemale},
    {"espeak-m1", false, {}, kEspeakMale},
    {"espeak-m2", false, {}, kEspeakDeepMale},
};

}  // namespace

const VoiceProfile& VoiceForFolder(std::string_view folder) {
  for (const VoiceProfile& voice : kVoices) {
    if (voice.folder == folder) return voice;
  }
  return kVoices[0];
}

const VoiceProfile& LoadedVoice() {
  // A copy of the library never moves, so its folder is looked up once.
  static const VoiceProfile& voice = VoiceForFolder(LibraryFolderName());
  return voice;
}

}  // namespace engine
