#pragma once

#include <cstddef>

namespace Archive {

// The size of a huge page, and of the slabs that ask for them.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Asks for the huge pages within `size` bytes at `begin` to be backed by
// huge pages when first touched: filling a large buffer otherwise takes a
// fault for every small page, which costs more than the filling.
void adviseHugePages(void* begin, std::size_t size);

}  // namespace Archive
