#pragma once

#include <cstddef>

// The heap that this program holds, counted by wrappers around the C
// library's allocator. Every block counts with its usable size and the
// allocator's header word; free space inside the allocator's arenas does
// not count. Linking HeapCounter.cpp into a program installs the wrappers.
namespace HeapCounter {

// False in a build with a sanitizer, whose allocator stays uncounted.
bool Counts();
std::size_t InUse();
// The most held since the last reset; a reset starts at what is held now.
std::size_t Peak();
void ResetPeak();

}  // namespace HeapCounter
