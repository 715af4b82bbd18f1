#pragma once

#include <cstddef>

namespace Archive {

// The size of a huge page, and of the slabs that ask for them.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Room for the allocator's header and a container's, within a small page.
constexpr std::size_t kBlockHeaders = 4096;

// The size, at least `size`, of a block that fills whole huge pages with
// the headers that the allocator and a container add: the allocator maps
// such a block on its own at a huge page boundary, so that every huge page
// of it can be backed by one, where a block a little larger or smaller
// straddles its boundaries and gets small pages at both ends. Below a huge
// page the size as it is.
constexpr std::size_t inWholeHugePages(std::size_t size) {
    if (size < kHugePage)
        return size;
    return (size + kBlockHeaders + kHugePage - 1) / kHugePage * kHugePage - kBlockHeaders;
}

// Asks for the huge pages within `size` bytes at `begin` to be backed by
// huge pages when first touched: filling a large buffer otherwise takes a
// fault for every small page, which costs more than the filling.
void adviseHugePages(void* begin, std::size_t size);

}  // namespace Archive
