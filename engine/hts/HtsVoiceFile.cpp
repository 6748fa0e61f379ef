#include "HtsVoiceFile.h"

namespace engine {

std::string HtsVoiceFile() {
  // Debian's package installs the voice in one fixed place, which the build
  // found.
  return YOMIAGE_HTS_VOICE_FILE;
}

}  // namespace engine
