// Where the HTS voice's data are.
#pragma once

#include <string>

namespace engine {

// The path of the voice file (nitech_jp_atr503_m001.htsvoice), in the
// operating system's encoding; empty when it is not there.
std::string HtsVoiceFile();

}  // namespace engine
