#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>

#include "../Platform.h"
#include "Encoding.h"

namespace platform {

LibraryHandle OpenLibrary(const std::string& path) {
  std::string native = posix::NativePath(path);
  // glibc's loader misbehaves on names far beyond the path limit; such a
  // name cannot name a library anyway.
  if (native.empty() || native.size() >= PATH_MAX || native.find('\0') != std::string::npos) {
    return nullptr;
  }
  // The loader opens a path and reads it: a FIFO, a terminal or standard
  // input would hold the run forever, and a folder is no library either.
  // Only a regular file (after links) is a library; a path that names
  // nothing is left to the loader to refuse, and a bare name is found by its
  // own search.
  if (native.find('/') != std::string::npos) {
    struct stat status {};
    if (stat(native.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return nullptr;
  }
  return dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindLibrarySymbol(LibraryHandle library, const char* name) {
  if (library == nullptr) return nullptr;
  return dlsym(library, name);
}

void CloseLibrary(LibraryHandle library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace platform
