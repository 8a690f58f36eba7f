/*
 * Rounds a buffer's bounds inward to 2 MiB boundaries and, on Linux only, advises huge pages for
 * the whole span between them.
 */
#include "platform/memory.h"

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace platform {

void preferHugePages([[maybe_unused]] void* data, [[maybe_unused]] qsizetype size) {
#ifdef Q_OS_LINUX
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + huge - 1) & ~(huge - 1);
    // Start 0x1FF000 with size 0x400000 gives first 0x200000 and last 0x400000: one 2 MiB stretch.
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(size)) & ~(huge - 1);
    if (size > 0 && last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace platform
