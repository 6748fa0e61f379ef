#include "Voices.h"

#include <string>

#include "LibraryFolder.h"

namespace engine {
namespace {

// Every voice speaks at one loudness, about -23 LUFS (the level of European
// broadcasting, which leaves speech room for its peaks), brought there by a
// gain of its own in decibels, measured on one script with
// bench/voice_levels.sh; the limiter holds the rare peaks above -1 dBFS.

// espeak-ng's voices: two female voices and two male ones besides the first,
// each its own variant and pitch so that they are told apart at once. No two
// share both pitch and range: that pair tells espeak-ng's current voice.
constexpr EspeakSettings kEspeakFemale{"ja+f2", 50, 52, -4.9};
constexpr EspeakSettings kEspeakLowerFemale{"ja+f1", 38, 55, -4.1};
constexpr EspeakSettings kEspeakHigherFemale{"ja+f5", 64, 60, -3.9};
constexpr EspeakSettings kEspeakMale{"ja+m3", 50, 48, -3.0};
constexpr EspeakSettings kEspeakDeepMale{"ja+m1", 36, 45, -1.1};

// The male HTS voice, as recorded and made into two other men: the pitch
// moves the voice, the all-pass constant its size, both together so that a
// higher voice also sounds like a smaller speaker. The female voice is one
// speaker in four styles, each spoken as recorded; f2 is her happy style,
// brighter and higher than the neutral f1, which a dialogue tells apart at
// once. Where an HTS voice file is not installed, its folders speak with the
// espeak-ng voice of the same kind.
// A voice file of the user's own has a loudness no table knows: it gets the
// gain between those of the bundled voices, and the limiter its peaks.
constexpr double kOwnVoiceGain = -3.0;

constexpr std::string_view kMaleVoice = "";
constexpr std::string_view kFemaleNeutral = "tohoku-f01-neutral.htsvoice";
constexpr std::string_view kFemaleHappy = "tohoku-f01-happy.htsvoice";
constexpr std::string_view kFemaleAngry = "tohoku-f01-angry.htsvoice";
constexpr std::string_view kFemaleSad = "tohoku-f01-sad.htsvoice";
constexpr VoiceProfile kVoices[] = {
    {"default", true, {kMaleVoice, 0.0, 0.0, 0.0}, kEspeakFemale},
    {"m1", true, {kMaleVoice, 3.5, 0.52, -0.4}, kEspeakMale},
    {"m2", true, {kMaleVoice, -3.5, 0.58, 0.4}, kEspeakDeepMale},
    {"f1", true, {kFemaleNeutral, 0.0, 0.0, -6.6}, kEspeakLowerFemale},
    {"f2", true, {kFemaleHappy, 0.0, 0.0, -5.6}, kEspeakHigherFemale},
    {"f1-happy", true, {kFemaleHappy, 0.0, 0.0, -5.6}, kEspeakHigherFemale},
    {"f1-angry", true, {kFemaleAngry, 0.0, 0.0, -5.4}, kEspeakLowerFemale},
    {"f1-sad", true, {kFemaleSad, 0.0, 0.0, -3.8}, kEspeakLowerFemale},
    {"espeak", false, {}, kEspeakFemale},
    {"espeak-f1", false, {}, kEspeakLowerFemale},
    {"espeak-f2", false, {}, kEspeakHigherFemale},
    {"espeak-m1", false, {}, kEspeakMale},
    {"espeak-m2", false, {}, kEspeakDeepMale},
};

}  // namespace

HtsSettings OwnHtsVoice() { return {"", 0.0, 0.0, kOwnVoiceGain}; }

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
