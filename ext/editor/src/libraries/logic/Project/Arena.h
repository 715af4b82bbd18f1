#pragma once

#include <cstddef>
#include <vector>

namespace Archive {

// Memory for a document's tables and texts, taken from slabs that grow with
// the document and freed with the arena, or one by one before; the large
// slabs ask for huge pages. What it gives is neither initialized nor moved.
// Each lane fills slabs of its own, so what is used together can be freed
// together.
class Arena {
public:
    static constexpr std::size_t kLanes = 2;

    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    // `size` bytes aligned to `alignment`, a power of two, from the slabs of
    // `lane`.
    void* allocate(std::size_t size, std::size_t alignment, std::size_t lane = 0);

    struct Slab {
        char* begin;
        std::size_t size;
    };
    // The slabs, in the order they were taken; a released one has no begin.
    const std::vector<Slab>& slabs() const { return slabs_; }
    // Frees the slab `index` before the arena goes: nothing in it may be
    // used after.
    void release(std::size_t index);

private:
    struct Cursor {
        char* at = nullptr;
        char* end = nullptr;
        std::size_t slab = 0;
    };

    void addSlab(std::size_t atLeast, Cursor& cursor);

    std::vector<Slab> slabs_;
    Cursor cursors_[kLanes];
    std::size_t total_ = 0;
};

}  // namespace Archive
