#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>

#include "../Platform.h"

namespace platform {
namespace {

bool gConsoleOnStandardError = false;

}  // namespace

void MoveConsoleToStandardError() { gConsoleOnStandardError = true; }

void WriteConsoleLine(std::string_view line) {
  // A program started without a usable standard output (none was given, or
  // it was closed) drops its lines instead of handing the C runtime a
  // stream that has nowhere to go.
  const HANDLE output = GetStdHandle(gConsoleOnStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  FILE* const stream = gConsoleOnStandardError ? stderr : stdout;
  // Standard output is in text mode, so the runtime ends the line with CR LF
  // as every Windows console program does; the bytes themselves go out as
  // they are, in the ANSI code page.
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputs("\n", stream);
  std::fflush(stream);
}

}  // namespace platform
