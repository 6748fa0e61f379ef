#include "../Platform.h"

namespace platform {

// Large pages on Windows need a privilege that a console program does not
// have; the buffer is filled page by page as it is.
void AdviseLargeBuffer(void*, std::size_t) {}

}  // namespace platform
