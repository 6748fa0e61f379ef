#include "HtsVoiceFile.h"

#include "LibraryFolder.h"

#if !defined(_WIN32)
#include <filesystem>
#include <system_error>
#endif

namespace engine {
namespace {

// The male voice the build was made with.
std::string MaleVoiceFile() {
#if defined(_WIN32)
  // The voice data travel with the library, so that an unpacked folder
  // speaks wherever it is put.
  return FileNearLibrary(YOMIAGE_HTS_VOICE_FILE_NAME);
#else
  // Debian's package installs the voice in one fixed place, which the build
  // found.
  std::error_code error;
  return std::filesystem::is_regular_file(YOMIAGE_HTS_VOICE_FILE, error) ? YOMIAGE_HTS_VOICE_FILE : "";
#endif
}

}  // namespace

std::string HtsVoiceFile(const HtsSettings& settings) {
  // The voices that yomiage carries itself are installed with the library.
  if (!settings.voiceFile.empty()) return FileNearLibrary(std::string(settings.voiceFile));
  return MaleVoiceFile();
}

}  // namespace engine
