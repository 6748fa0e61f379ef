// The system's words for an error number.
#pragma once

#include <string>

namespace platform::posix {

// The same under every locale, as the rest of the program's messages are.
std::string SystemErrorText(int code);

}  // namespace platform::posix
