// Where an HTS voice's data are.
#pragma once

#include <string>

#include "Voices.h"

namespace engine {

struct HtsVoiceFileChoice {
  std::string path;          // in the operating system's encoding; empty: none there
  bool foldersOwn = false;   // a file put in the copy's own folder
};

// The voice file a copy of the library speaks with: a voice file in its own
// folder (the first by name), which makes any folder speak with a voice of
// its own; else, where the folder's voice is an HTS voice, the file the
// settings name.
HtsVoiceFileChoice ChooseHtsVoiceFile(const HtsSettings& settings, bool folderSpeaksHts);

// Whether the file's header is that of an HTS voice with the labels the
// engine writes (the Japanese ones of open_jtalk's voices), so that
// libhtsengine is not handed a file it would only complain about.
bool LooksLikeJapaneseHtsVoice(const std::string& path);

}  // namespace engine
