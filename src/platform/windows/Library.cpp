#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "../Platform.h"
#include "WideText.h"

namespace platform {

LibraryHandle OpenLibrary(const std::string& path) {
  // Loaded by its UTF-16 name, so that a folder the ANSI code page cannot
  // spell (a Japanese name on an English Windows) loads as well.
  const std::wstring wide = windows::WideFromText(path);
  if (wide.empty()) return nullptr;
  // A bare name is found by the system's own library search. A path is a
  // library only when it names a file: a folder, a device or a pipe
  // ("\\.\pipe\...") is none, and the loader could wait on a pipe forever.
  if (path.find_first_of("\\/") != std::string::npos) {
    if (path.rfind("\\\\.\\", 0) == 0 || path.rfind("//./", 0) == 0) return nullptr;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
      return nullptr;
    }
  }
  return reinterpret_cast<LibraryHandle>(LoadLibraryW(wide.c_str()));
}

void* FindLibrarySymbol(LibraryHandle library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(LibraryHandle library) {
  if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace platform
