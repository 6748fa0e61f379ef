#include "HtsVoiceFile.h"

#include <fstream>
#include <string_view>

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

bool LooksLikeJapaneseHtsVoice(const std::string& path) {
  // The header of the voices the engine knows is some 1.5 KB; their data
  // follow "[DATA]".
  constexpr std::size_t kLongestHeader = 64 * 1024;
  std::ifstream file(path, std::ios::binary);
  std::string header(kLongestHeader, '\0');
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  header.resize(static_cast<std::size_t>(file.gcount()));
  const std::size_t data = header.find("\n[DATA]\n");
  if (!header.starts_with("[GLOBAL]\n") || data == std::string::npos) return false;
  bool japaneseLabels = false;
  std::string_view lines(header.data(), data + 1);
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool section = line.starts_with('[') && line.ends_with(']');
    if (!section && line.find(':') == std::string_view::npos) return false;
    if (line == "FULLCONTEXT_FORMAT:HTS_TTS_JPN") japaneseLabels = true;
  }
  return japaneseLabels;
}

HtsVoiceFileChoice ChooseHtsVoiceFile(const HtsSettings& settings, bool folderSpeaksHts) {
  const std::vector<std::string> ownFiles = FilesInLibraryFolder(".htsvoice");
  if (!ownFiles.empty()) return {ownFiles.front(), true};
  if (!folderSpeaksHts) return {};
  // The voices that yomiage carries itself are installed with the library.
  if (!settings.voiceFile.empty()) return {FileNearLibrary(std::string(settings.voiceFile)), false};
  return {MaleVoiceFile(), false};
}

}  // namespace engine
