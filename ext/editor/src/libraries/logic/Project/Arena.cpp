#include "logic/Project/Arena.h"

#include "logic/Project/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Archive {

namespace {

constexpr std::size_t kLargestSlab = 16 * kHugePage;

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
    std::size_t size = std::max(next_, atLeast);
    next_ = std::min(next_ * 2, kLargestSlab);
    slabs_.reserve(slabs_.size() + 1);
    void* slab = nullptr;
    if (size >= kHugePage) {
        size = (size + kHugePage - 1) / kHugePage * kHugePage;
        slab = std::aligned_alloc(kHugePage, size);
        if (slab)
            adviseHugePages(slab, size);
    } else {
        slab = std::malloc(size);
    }
    if (!slab)
        throw std::bad_alloc();
    slabs_.push_back(slab);
    at_ = static_cast<char*>(slab);
    end_ = at_ + size;
}

}  // namespace Archive
