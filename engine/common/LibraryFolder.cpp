#include "LibraryFolder.h"

#include <algorithm>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#endif

namespace engine {
namespace {

#if defined(_WIN32)
// The path this library was loaded by, as the loader keeps it: in UTF-16,
// which holds a folder name that the ANSI code page cannot spell.
std::wstring LibraryPath() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&LibraryPath), &module)) {
    return {};
  }
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

// The folder that holds `path`, without its closing separator; the loader
// keeps a full path without "." or ".." parts.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// `wide` in the ANSI code page, where it has every character; false if not.
bool AnsiFromWide(const std::wstring& wide, std::string& ansi) {
  ansi.clear();
  if (wide.empty()) return true;
  BOOL usedDefault = FALSE;
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                         nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return false;
  ansi.resize(static_cast<std::size_t>(length));
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(), length, nullptr,
                             nullptr) == length;
}

std::wstring WideFromAnsi(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
  return wide;
}

// A path to an existing file or folder that the C runtime's fopen (and so
// libhtsengine, which takes its files by name) can open: its ANSI form, or
// else its short (8.3) form, which is ASCII. Empty when neither exists.
std::string OpenablePath(const std::wstring& path) {
  std::string ansi;
  if (AnsiFromWide(path, ansi)) return ansi;
  const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (length == 0) return {};
  std::wstring shortPath(length, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), length);
  if (written == 0 || written >= length) return {};
  shortPath.resize(written);
  return AnsiFromWide(shortPath, ansi) ? ansi : std::string();
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
#else
// The path this library was loaded by, as the loader keeps it.
std::string LibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
}
#endif

}  // namespace

std::string LibraryFolderName() {
#if defined(_WIN32)
  // Only ASCII names choose a voice, so a name the ANSI code page lacks
  // need not come through.
  const std::wstring folder = FolderOf(LibraryPath());
  std::string name;
  AnsiFromWide(folder.substr(folder.find_last_of(L"\\/") + 1), name);
  return name;
#else
  // The folder's name as the library was loaded by, not as its real path
  // would have it: the voice is the folder the caller chose.
  const std::filesystem::path path = std::filesystem::path(LibraryPath()).lexically_normal();
  return path.parent_path().filename().string();
#endif
}

std::string FileNearLibrary(const std::string& name) {
#if defined(_WIN32)
  const std::wstring folder = FolderOf(LibraryPath());
  const std::wstring wideName = WideFromAnsi(name);
  if (folder.empty()) return {};
  for (const std::wstring& candidate : {folder + L'\\' + wideName, FolderOf(folder) + L'\\' + wideName}) {
    if (IsFile(candidate)) return OpenablePath(candidate);
  }
  return {};
#else
  const std::filesystem::path library = LibraryPath();
  if (library.empty()) return {};
  const std::filesystem::path folder = library.lexically_normal().parent_path();
  for (const std::filesystem::path& candidate : {folder / name, folder.parent_path() / name}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return {};
#endif
}

std::vector<std::string> FilesInLibraryFolder(const std::string& extension) {
  std::vector<std::string> files;
#if defined(_WIN32)
  const std::wstring folder = FolderOf(LibraryPath());
  if (folder.empty()) return files;
  const std::wstring wideExtension = WideFromAnsi(extension);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*" + wideExtension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    const std::wstring name = found.cFileName;
    // The pattern also matches the short names of longer extensions.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && name.size() > wideExtension.size() &&
        name.compare(name.size() - wideExtension.size(), wideExtension.size(), wideExtension) == 0) {
      const std::string openable = OpenablePath(folder + L'\\' + name);
      if (!openable.empty()) files.push_back(openable);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
#else
  const std::filesystem::path library = LibraryPath();
  if (library.empty()) return files;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(library.lexically_normal().parent_path(), error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code typeError;
    if (entry->path().extension() == extension && entry->is_regular_file(typeError)) {
      files.push_back(entry->path().string());
    }
  }
#endif
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
