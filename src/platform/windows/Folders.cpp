#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>

#include "../Platform.h"
#include "WideText.h"

namespace platform {

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::wstring wideFolder = windows::WideFromText(folder);
  if (wideFolder.empty()) return names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((wideFolder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L".." || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    // Names go in as every path the program makes: CP932, or else the
    // short name, which opens the same folder.
    std::string text;
    if (windows::FromWide(windows::kCp932, name, text) ||
        windows::FromWide(windows::kCp932, found.cAlternateFileName, text)) {
      if (!text.empty()) names.push_back(text);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
