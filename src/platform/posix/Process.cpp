#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>

#include "../Platform.h"
#include "Encoding.h"
#include "StandardStreams.h"

namespace platform {
namespace {

bool gClosedAtStart[3] = {false, false, false};

// A program started with a standard stream closed would otherwise get the
// next file it opens on that descriptor: the output file on descriptor 1
// would take every console line into its audio. /dev/null takes the place
// of each closed one; the streams are seen to in order, so open() hands out
// the lowest free number, the one that is closed. It stays open for the run.
void OpenClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      gClosedAtStart[fd] = true;
      open("/dev/null", O_RDWR);
    }
  }
}

}  // namespace

bool posix::StandardStreamWasClosed(int fd) { return fd >= 0 && fd <= 2 && gClosedAtStart[fd]; }

void PrepareProcess() {
  // Before anything else is opened.
  OpenClosedStandardStreams();
  // The user's locale tells which charset the terminal, the arguments and
  // the file names use; the program itself works in CP932 throughout.
  std::setlocale(LC_ALL, "");
  // A closed standard output must not end the run before the WAV header is
  // patched; console writes that fail are simply dropped.
  std::signal(SIGPIPE, SIG_IGN);
}

std::vector<ProgramArgument> ProgramArguments(int argc, char** argv) {
  std::vector<ProgramArgument> arguments;
  for (int index = 1; index < argc; ++index) {
    ProgramArgument argument{argv[index], argv[index]};
    // Read as a UTF-8 file is, under any locale (a UTF-8 text typed or
    // pasted under the C locale is still UTF-8): a character CP932 lacks
    // takes its substitute. Shift-JIS text is never valid UTF-8.
    if (auto cp932 = posix::Utf8ToCp932(argument.text)) argument.text = std::move(*cp932);
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string ExecutableDirectoryPath() {
  char* resolved = realpath("/proc/self/exe", nullptr);
  if (resolved == nullptr) return {};
  std::string path = resolved;
  std::free(resolved);
  return path.substr(0, path.rfind('/') + 1);
}

std::string ExecutableDirectory() {
  std::string directory = ExecutableDirectoryPath();
  if (!posix::LocaleIsUtf8()) return directory;
  // The rest of the program sees paths in CP932, like every other text; a
  // folder whose name does not come back whole from CP932 (one with a
  // character CP932 lacks) is kept as its bytes.
  const auto cp932 = posix::Utf8ToCp932(directory);
  if (cp932 && posix::Cp932ToUtf8(*cp932) == directory) return *cp932;
  return directory;
}

}  // namespace platform
