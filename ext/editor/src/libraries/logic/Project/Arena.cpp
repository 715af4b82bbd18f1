#include "logic/Project/Arena.h"

#include "logic/Project/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Archive {

namespace {

constexpr std::size_t kSmallestSlab = 64 * 1024;
// Four huge pages with the allocator's header.
constexpr std::size_t kLargestSlab = 4 * kHugePage - kBlockHeaders;

std::uintptr_t alignUp(const char* at, std::size_t alignment) {
    return (reinterpret_cast<std::uintptr_t>(at) + alignment - 1) & ~std::uintptr_t(alignment - 1);
}

}  // namespace

Arena::~Arena() {
    for (const Slab& slab : slabs_)
        std::free(slab.begin);
}

void Arena::release(std::size_t index) {
    std::free(slabs_[index].begin);
    slabs_[index].begin = nullptr;
    for (Cursor& cursor : cursors_) {
        if (cursor.at && cursor.slab == index)
            cursor = Cursor();
    }
}

void* Arena::allocate(std::size_t size, std::size_t alignment, std::size_t lane) {
    Cursor& cursor = cursors_[lane];
    std::uintptr_t at = alignUp(cursor.at, alignment);
    if (!cursor.at || at + size > reinterpret_cast<std::uintptr_t>(cursor.end)) {
        addSlab(size + alignment, cursor);
        at = alignUp(cursor.at, alignment);
    }
    cursor.at = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
}

void Arena::addSlab(std::size_t atLeast, Cursor& cursor) {
    // Each slab a thirty-second of what the arena holds: little of the last
    // slab of each lane is left unused, and the writing frees the document
    // in small steps.
    const std::size_t size = inWholeHugePages(std::max(std::clamp(total_ / 32, kSmallestSlab, kLargestSlab), atLeast));
    slabs_.reserve(slabs_.size() + 1);
    char* slab = static_cast<char*>(std::malloc(size));
    if (!slab)
        throw std::bad_alloc();
    adviseHugePages(slab, size);
    slabs_.push_back({slab, size});
    total_ += size;
    cursor = {slab, slab + size, slabs_.size() - 1};
}

}  // namespace Archive
