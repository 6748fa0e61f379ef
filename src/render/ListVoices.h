// The voice folders beside the program, and what each speaks with.
#pragma once

#include <string>
#include <vector>

namespace render {

struct VoiceFolder {
  std::string name;         // the folder's name, for <-d:name>
  std::string description;  // what the bundled engine says of it, or the kind of library
};

// Every folder in the voice folder (ExeDirectory + "dll"), each library
// loaded for a moment: the bundled engine describes its voice, any other
// engine is an engine library, and a folder whose library does not load says
// so.
std::vector<VoiceFolder> ListVoices(const std::string& exeDirectory);

}  // namespace render
