#include <unistd.h>

#include "../Platform.h"
#include "Encoding.h"
#include "TransferAll.h"

namespace platform {
namespace {

int gConsoleDescriptor = STDOUT_FILENO;

}  // namespace

void MoveConsoleToStandardError() { gConsoleDescriptor = STDERR_FILENO; }

void WriteConsoleLine(std::string_view line) {
  // Lines follow the locale's charset, as every tool's do: under a UTF-8
  // locale they are UTF-8 wherever they go (a terminal, a pipe, a file);
  // under any other locale they are the program's own CP932 bytes.
  static const bool utf8 = posix::LocaleIsUtf8();
  std::string text = utf8 ? posix::Cp932ToUtf8(line) : std::string(line);
  text.push_back('\n');
  // A closed or full output drops the line.
  posix::TransferAll(text.size(), [&](std::size_t done) {
    return write(gConsoleDescriptor, text.data() + done, text.size() - done);
  });
}

}  // namespace platform
