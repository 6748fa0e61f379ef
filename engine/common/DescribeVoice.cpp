#include "DescribeVoice.h"

#if YOMIAGE_ENGINE_HTS
#include "HtsVoiceFile.h"
#endif

namespace engine {

std::string DescribeVoice(const VoiceProfile& voice) {
#if YOMIAGE_ENGINE_HTS
  // The same choice the first phrase makes: a build without espeak-ng has
  // only the HTS voices.
  const HtsVoiceFileChoice file = ChooseHtsVoiceFile(voice.htsSettings, voice.hts || !YOMIAGE_ENGINE_ESPEAK);
  if (!file.path.empty()) {
    const std::size_t nameStart = file.path.find_last_of("/\\");
    return "HTS voice " + file.path.substr(nameStart == std::string::npos ? 0 : nameStart + 1);
  }
#endif
#if YOMIAGE_ENGINE_ESPEAK
  return std::string("espeak-ng voice ") + voice.espeak.variant;
#else
  return "no voice installed";
#endif
}

}  // namespace engine
