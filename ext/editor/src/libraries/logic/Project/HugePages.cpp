#include "logic/Project/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace Archive {

void adviseHugePages(void* begin, std::size_t size) {
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t from = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const std::uintptr_t to = (start + size) & ~std::uintptr_t(kHugePage - 1);
    // Only a hint: without transparent huge pages the buffer keeps small ones.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace Archive
