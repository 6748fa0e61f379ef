/*
 * Lists the names in a folder that the file system reports as folders, links or of unknown type,
 * sorted; a folder that cannot be opened gives an empty list.
 */
#include <dirent.h>

#include <algorithm>

#include "../Platform.h"
#include "Encoding.h"

namespace platform {

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(posix::NativePath(folder).c_str());
  if (listing == nullptr) return names;
  const bool utf8 = posix::LocaleIsUtf8();
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
    // Names go in as every path does: CP932 where the name comes back whole.
    std::optional<std::string> cp932 = utf8 ? posix::Utf8ToCp932(name) : std::nullopt;
    // A name that CP932 cannot carry back unchanged, or any name under another locale, stays as
    // its raw bytes.
    names.push_back(cp932 && posix::Cp932ToUtf8(*cp932) == name ? *cp932 : name);
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
