#include <sys/mman.h>

#include <cstdint>

#include "../Platform.h"

namespace platform {

void AdviseLargeBuffer(void* start, std::size_t bytes) {
  // Only whole, aligned huge pages inside the buffer can be backed by one.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace platform
