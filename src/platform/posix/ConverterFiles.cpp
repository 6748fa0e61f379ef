// Files, streams and folders for yomiage-kana.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../Platform.h"
#include "Encoding.h"
#include "StandardStreams.h"
#include "SystemError.h"
#include "TransferAll.h"

namespace platform {
namespace {

std::optional<std::string> ReadDescriptor(int fd) {
  std::string bytes;
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
  }
  char block[65536];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(got));
  }
}

// The private settings folder, removed at exit with the links inside it.
std::string gPrivateFolder;
constexpr const char* kDictionaryFiles[] = {"sys.dic", "matrix.bin", "char.bin", "unk.dic",
                                            "dicrc"};

void RemovePrivateFolder() {
  if (gPrivateFolder.empty()) return;
  for (const char* name : kDictionaryFiles) unlink((gPrivateFolder + "/" + name).c_str());
  rmdir(gPrivateFolder.c_str());
}

// Makes the private folder in the first temporary folder that takes it:
// $TMPDIR, $XDG_RUNTIME_DIR, /tmp, /var/tmp. When none does, `refusals`
// names each with the system's reason.
bool MakePrivateFolder(std::string& refusals) {
  std::vector<std::string> candidates;
  for (const char* variable : {"TMPDIR", "XDG_RUNTIME_DIR"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') candidates.emplace_back(value);
  }
  candidates.emplace_back("/tmp");
  candidates.emplace_back("/var/tmp");
  for (std::size_t index = 0; index < candidates.size(); ++index) {
    const std::string& place = candidates[index];
    if (std::find(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(index), place) !=
        candidates.begin() + static_cast<std::ptrdiff_t>(index)) {
      continue;
    }
    std::string pattern = place + "/yomiage-kana-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      gPrivateFolder = pattern;
      std::atexit(RemovePrivateFolder);
      return true;
    }
    if (!refusals.empty()) refusals += ", ";
    refusals += PathAsUtf8(place) + " (" + posix::SystemErrorText(errno) + ")";
  }
  return false;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::size_t written = posix::TransferAll(bytes.size(), [&](std::size_t done) {
    return write(fd, bytes.data() + done, bytes.size() - done);
  });
  return close(fd) == 0 && written == bytes.size();
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadDescriptor(fd);
  close(fd);
  return bytes;
}

std::optional<std::string> ReadStandardInput() { return ReadDescriptor(STDIN_FILENO); }

StreamWrite WriteStandardOutput(std::string_view bytes) {
  // A standard output closed at start is /dev/null now, which would take
  // everything and lose it.
  if (posix::StandardStreamWasClosed(STDOUT_FILENO)) {
    return {StreamWriteStatus::Failed, posix::SystemErrorText(EBADF)};
  }
  errno = 0;
  const std::size_t written = posix::TransferAll(bytes.size(), [&](std::size_t done) {
    return write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
  });
  if (written == bytes.size()) return {};
  if (errno == EPIPE) return {StreamWriteStatus::ReaderGone, {}};
  // A write that moved nothing without an error is a full file system.
  return {StreamWriteStatus::Failed, posix::SystemErrorText(errno != 0 ? errno : ENOSPC)};
}

void WriteErrorLine(std::string_view utf8Line) {
  static const bool utf8 = posix::LocaleIsUtf8();
  std::string text = utf8 ? std::string(utf8Line) : Cp932FromUtf8(utf8Line);
  text.push_back('\n');
  posix::TransferAll(text.size(), [&](std::size_t done) {
    return write(STDERR_FILENO, text.data() + done, text.size() - done);
  });
}

std::string UserConfigurationFile(std::string_view name) {
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else if (home != nullptr && home[0] != '\0') {
    folder = std::string(home) + "/.config";
  } else {
    return {};
  }
  return folder + "/yomiage/" + std::string(name);
}

DictionaryFolder DictionaryWithSettings(const std::string& dictionaryFolder, std::string_view settings) {
  const std::string shown = PathAsUtf8(dictionaryFolder);
  // The private folder's links are read from where they lie, so a folder
  // named relative to the working folder is made absolute first.
  char* resolved = realpath(dictionaryFolder.c_str(), nullptr);
  if (resolved == nullptr) return {{}, "no dictionary in " + shown + ": " + posix::SystemErrorText(errno)};
  const std::string folder = resolved;
  std::free(resolved);
  for (const char* name : kDictionaryFiles) {
    if (std::strcmp(name, "dicrc") == 0) continue;
    if (access((folder + "/" + name).c_str(), R_OK) != 0) {
      return {{}, "no dictionary in " + shown + ": " + name + ": " + posix::SystemErrorText(errno)};
    }
  }
  struct stat status {};
  if (stat((folder + "/dicrc").c_str(), &status) == 0) return {folder, {}};
  // MeCab reads its settings from the dictionary's own folder, and Debian's
  // dictionary package has none: a private folder holds ours beside links
  // to the dictionary's files, which are still mapped, not copied.
  if (gPrivateFolder.empty()) {
    std::string refusals;
    if (!MakePrivateFolder(refusals)) {
      return {{}, "cannot make a private folder for the dictionary's settings in " + refusals};
    }
  }
  for (const char* name : kDictionaryFiles) {
    if (std::strcmp(name, "dicrc") == 0) continue;
    const std::string target = folder + "/" + name;
    const std::string link = gPrivateFolder + "/" + name;
    unlink(link.c_str());
    if (symlink(target.c_str(), link.c_str()) != 0) {
      return {{}, "cannot link " + PathAsUtf8(link) + ": " + posix::SystemErrorText(errno)};
    }
  }
  const std::string written = gPrivateFolder + "/dicrc";
  unlink(written.c_str());
  if (!WriteWholeFile(written, settings)) {
    return {{}, "cannot write " + PathAsUtf8(written) + ": " + posix::SystemErrorText(errno)};
  }
  return {gPrivateFolder, {}};
}

}  // namespace platform
