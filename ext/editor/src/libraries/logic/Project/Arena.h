#pragma once

#include <cstddef>
#include <vector>

namespace Archive {

// Memory for a document's tables and texts, taken from slabs that grow with
// the document and freed all at once with the arena; the large slabs ask
// for huge pages. What it gives is neither initialized nor moved.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    // `size` bytes aligned to `alignment`, a power of two.
    void* allocate(std::size_t size, std::size_t alignment);

private:
    void addSlab(std::size_t atLeast);

    std::vector<void*> slabs_;
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::size_t total_ = 0;
};

}  // namespace Archive
