// What a voice folder speaks with, in a few words, for yomiage's voice list.
#pragma once

#include <string>

#include "Voices.h"

namespace engine {

// "HTS voice <file>" for a folder that speaks with an HTS voice file, else
// "espeak-ng voice <variant>"; the file is the one the folder would read,
// found without reading it.
std::string DescribeVoice(const VoiceProfile& voice);

}  // namespace engine
