/*
 * Lists each subfolder of the "dll" folder beside the executable, with a description of the engine
 * library inside it. Each library is opened, probed for the two engine entry points and, when both
 * are there, for the description export, then closed before the next folder's. No library stays
 * loaded after the list is built.
 */
#include "ListVoices.h"

#include "EngineBinding.h"
#include "EngineInterface.h"
#include "platform/Platform.h"

namespace render {
namespace {

// The bundled engine's own export, which engines from elsewhere lack.
extern "C" typedef const char* YOMIAGE_ENGINE_CALL VoiceDescriptionFunction();
constexpr const char* kVoiceDescriptionExportName = "YomiageEngine_VoiceDescription";
constexpr const char* kOtherEngine = "engine library";
constexpr const char* kNoEngine = "no engine library that loads";

std::string DescribeLibrary(const std::string& path) {
  const platform::LibraryHandle library = platform::OpenLibrary(path);
  if (library == nullptr) return kNoEngine;
  std::string description = kOtherEngine;
  // A library lacking either entry point cannot speak, so it counts as no engine.
  if (platform::FindLibrarySymbol(library, kSyntheExportName) == nullptr ||
      platform::FindLibrarySymbol(library, kFreeWaveExportName) == nullptr) {
    description = kNoEngine;
  } else if (void* describe = platform::FindLibrarySymbol(library, kVoiceDescriptionExportName)) {
    const char* text = reinterpret_cast<VoiceDescriptionFunction*>(describe)();
    // A null description keeps the generic engine label.
    if (text != nullptr) description = std::string("yomiage's engine: ") + text;
  }
  platform::CloseLibrary(library);
  return description;
}

}  // namespace

std::vector<VoiceFolder> ListVoices(const std::string& exeDirectory) {
  constexpr char sep = platform::kPathSeparator;
  const std::string voiceFolder = exeDirectory + "dll";
  std::vector<VoiceFolder> voices;
  for (const std::string& name : platform::FolderNames(voiceFolder)) {
    voices.push_back({name, DescribeLibrary(voiceFolder + sep + name + sep + kEngineFileName)});
  }
  return voices;
}

}  // namespace render
