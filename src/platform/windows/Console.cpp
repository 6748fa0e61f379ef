#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>

#include "../Platform.h"
#include "ConsoleWrite.h"
#include "WideText.h"

namespace platform {
namespace {

bool gConsoleOnStandardError = false;

}  // namespace

void MoveConsoleToStandardError() { gConsoleOnStandardError = true; }

void WriteConsoleLine(std::string_view line) {
  const DWORD standard = gConsoleOnStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  // A program started without a usable standard output (none was given, or
  // it was closed) drops its lines instead of handing the C runtime a
  // stream that has nowhere to go.
  const HANDLE output = GetStdHandle(standard);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  // A line with a byte that is no CP932 goes out as its bytes, even to a console.
  std::wstring wide;
  if (windows::ToWide(windows::kCp932, line, wide) && windows::WriteToConsole(standard, wide + L"\r\n")) return;
  // Into a pipe or a file: standard output is in text mode, so the runtime
  // ends the line with CR LF as every Windows console program does; the
  // bytes themselves go out as they are, CP932.
  FILE* const stream = gConsoleOnStandardError ? stderr : stdout;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputs("\n", stream);
  std::fflush(stream);
}

}  // namespace platform
