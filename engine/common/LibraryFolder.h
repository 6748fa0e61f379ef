// What the engine asks the operating system: where was this copy of the
// library loaded from, and which files lie near it?
#pragma once

#include <string>
#include <vector>

namespace engine {

// The name of the folder that holds this library file ("f1" for
// .../dll/f1/AquesTalk.dll), or the empty string when it cannot be told.
std::string LibraryFolderName();

// The path of the file `name` that travels with this library: in the
// library's own folder, or else in the folder above it, where one copy serves
// every voice folder. Empty when neither holds it.
std::string FileNearLibrary(const std::string& name);

// The paths of the files in this library's own folder whose names end in
// `extension` (".htsvoice"), in the order of their names.
std::vector<std::string> FilesInLibraryFolder(const std::string& extension);

}  // namespace engine
