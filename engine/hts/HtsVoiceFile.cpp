#include "HtsVoiceFile.h"

#if defined(_WIN32)
#include "LibraryFolder.h"
#else
#include <filesystem>
#include <system_error>
#endif

namespace engine {

std::string HtsVoiceFile() {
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

}  // namespace engine
