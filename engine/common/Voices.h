// The bundled voices. Every voice folder holds the same library; the name of
// the folder it was loaded from picks the voice.
#pragma once

#include <string_view>

namespace engine {

// An HTS voice: the voice file it speaks with, and how that voice may be
// turned into another speaker: its pitch moved by half-tones, and the
// all-pass constant of its vocoder, which stretches or shrinks the spectral
// envelope (a larger value, a longer vocal tract).
struct HtsSettings {
  // The file's name, found beside the library (in its folder or the one
  // above); empty for the male voice the build was made with.
  std::string_view voiceFile;
  double halfTones;
  double allPass;  // 0: the voice file's own
  double gainDecibels;  // brings the voice to the loudness all voices share
};

struct EspeakSettings {
  const char* variant;  // espeak-ng's Japanese voice with a variant
  int pitch;            // espeak-ng's base pitch, 0..100
  int pitchRange;       // espeak-ng's pitch range, 0..100
  double gainDecibels;  // brings the voice to the loudness all voices share
};

struct VoiceProfile {
  std::string_view folder;  // the voice folder's name
  bool hts;                 // speaks with the HTS voice where its data are installed
  HtsSettings htsSettings;
  EspeakSettings espeak;    // the espeak-ng voice, also the stand-in for an HTS voice without its data
};

// A voice file of the user's own, spoken as recorded, at the gain that
// brings the bundled HTS voices to their loudness.
HtsSettings OwnHtsVoice();

// The voice of a folder name; a name the engine does not know gets the
// default voice.
const VoiceProfile& VoiceForFolder(std::string_view folder);

// The voice of the folder this copy of the library was loaded from.
const VoiceProfile& LoadedVoice();

}  // namespace engine
