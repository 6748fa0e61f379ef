// Where an HTS voice's data are.
#pragma once

#include <string>

#include "Voices.h"

namespace engine {

// The path of the voice file the settings name, in the operating system's
// encoding; empty when it is not there.
std::string HtsVoiceFile(const HtsSettings& settings);

}  // namespace engine
