// Lines for a console window. A console shows UTF-16 whatever its code page,
// so a Japanese line written so reads right on an English Windows too; a
// pipe or a file keeps getting the program's bytes.
#pragma once

#include <string_view>

namespace platform::windows {

// Writes `wide` to the stream `standardHandle` (STD_OUTPUT_HANDLE or
// STD_ERROR_HANDLE) when it is a console; false when it is none, so that
// the caller writes its bytes instead.
bool WriteToConsole(unsigned long standardHandle, std::wstring_view wide);

}  // namespace platform::windows
