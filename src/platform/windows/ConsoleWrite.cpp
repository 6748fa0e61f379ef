/*
 * Writes UTF-16 text to a standard handle only when GetConsoleMode accepts it, which a pipe or a
 * file does not, in blocks of at most 8192 units.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "ConsoleWrite.h"

#include <algorithm>

namespace platform::windows {

bool WriteToConsole(unsigned long standardHandle, std::wstring_view wide) {
  const HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return false;
  while (!wide.empty()) {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(wide.size(), 8192));
    // A failed or empty write stops the loop and drops the rest; true is still returned, so the
    // caller does not write the line again as bytes.
    if (!WriteConsoleW(handle, wide.data(), wanted, &written, nullptr) || written == 0) break;
    wide.remove_prefix(written);
  }
  return true;
}

}  // namespace platform::windows
