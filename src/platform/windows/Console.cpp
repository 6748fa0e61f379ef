#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>

#include "../Platform.h"

namespace platform {

void WriteConsoleLine(std::string_view line) {
  // A program started without a usable standard output (none was given, or
  // it was closed) drops its lines instead of handing the C runtime a
  // stream that has nowhere to go.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  // Standard output is in text mode, so the runtime ends the line with CR LF
  // as every Windows console program does; the bytes themselves go out as
  // they are, in the ANSI code page.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

}  // namespace platform
