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

// The path this library was loaded by, as the loader keeps it.
std::string LibraryPath() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&LibraryPath), &module)) {
    return {};
  }
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(path, length);
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
#endif
}

#if defined(_WIN32)
// Where the folder part of a path ends: just after its last separator, or 0.
// The second byte of a double-byte character may be 0x5C, the backslash, so
// the path is walked character by character in the system's code page.
std::size_t FolderEnd(const std::string& path) {
  std::size_t folderEnd = 0;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (IsDBCSLeadByte(static_cast<BYTE>(path[at])) && at + 1 < path.size()) {
      ++at;
    } else if (path[at] == '\\' || path[at] == '/') {
      folderEnd = at + 1;
    }
  }
  return folderEnd;
}

// The folder that holds `path`, without its closing separator.
std::string FolderOf(const std::string& path) {
  const std::size_t end = FolderEnd(path);
  return path.substr(0, end == 0 ? 0 : end - 1);
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
#endif

}  // namespace

std::string LibraryFolderName() {
#if defined(_WIN32)
  // The loader keeps a full path without "." or ".." parts.
  const std::string folder = FolderOf(LibraryPath());
  return folder.substr(FolderEnd(folder));
#else
  // The folder's name as the library was loaded by, not as its real path
  // would have it: the voice is the folder the caller chose.
  const std::filesystem::path path = std::filesystem::path(LibraryPath()).lexically_normal();
  return path.parent_path().filename().string();
#endif
}

std::string FileNearLibrary(const std::string& name) {
#if defined(_WIN32)
  const std::string folder = FolderOf(LibraryPath());
  if (folder.empty()) return {};
  for (const std::string& candidate : {folder + '\\' + name, FolderOf(folder) + '\\' + name}) {
    if (IsFile(candidate)) return candidate;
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
  const std::string folder = FolderOf(LibraryPath());
  if (folder.empty()) return files;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "\\*" + extension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    const std::string name = found.cFileName;
    // The pattern also matches the short names of longer extensions.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      files.push_back(folder + '\\' + name);
    }
  } while (FindNextFileA(search, &found));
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
