// What PrepareProcess found of the standard descriptors.
#pragma once

namespace platform::posix {

// True when the program was started with this standard descriptor (0, 1
// or 2) closed; /dev/null has taken its place since.
bool StandardStreamWasClosed(int fd);

}  // namespace platform::posix
