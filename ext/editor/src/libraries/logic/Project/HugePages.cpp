#include "logic/Project/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace Archive {

void adviseHugePages(void* begin, std::size_t size) {
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(begin);
    // The whole small pages around the buffer: advising part of a mapping
    // would split it, and a mapping in parts can not be grown in place.
    const std::uintptr_t from = start & ~(page - 1);
    const std::uintptr_t to = (start + size + page - 1) & ~(page - 1);
    // Only a hint: without transparent huge pages the buffer keeps small ones.
    if (size >= kHugePage)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace Archive
