#include "logic/Project/Arena.h"

#include "logic/Project/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Archive {

namespace {

constexpr std::size_t kSmallestSlab = 64 * 1024;
constexpr std::size_t kLargestSlab = 4 * kHugePage;

std::uintptr_t alignUp(const char* at, std::size_t alignment) {
    return (reinterpret_cast<std::uintptr_t>(at) + alignment - 1) & ~std::uintptr_t(alignment - 1);
}

}  // namespace

Arena::~Arena() {
    for (void* slab : slabs_)
        std::free(slab);
}

void* Arena::allocate(std::size_t size, std::size_t alignment) {
    std::uintptr_t at = alignUp(at_, alignment);
    if (!at_ || at + size > reinterpret_cast<std::uintptr_t>(end_)) {
        addSlab(size + alignment);
        at = alignUp(at_, alignment);
    }
    at_ = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
}

void Arena::addSlab(std::size_t atLeast) {
    // Each slab an eighth of what the arena holds: less of the last one is
    // left unused than when they double.
    const std::size_t size = std::max(std::clamp(total_ / 8, kSmallestSlab, kLargestSlab), atLeast);
    slabs_.reserve(slabs_.size() + 1);
    void* slab = std::malloc(size);
    if (!slab)
        throw std::bad_alloc();
    adviseHugePages(slab, size);
    slabs_.push_back(slab);
    total_ += size;
    at_ = static_cast<char*>(slab);
    end_ = at_ + size;
}

}  // namespace Archive
