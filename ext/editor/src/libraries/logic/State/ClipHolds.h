#pragma once

#include <vector>

namespace State {

class ClipMemory;

// The holds of one holder (an undo command, a clipboard) on the clip ids it
// names, taken on construction and let go of on destruction; a clip that
// nothing holds and that is off its timeline is forgotten then. An id named
// twice is held twice. Move-only; GUI thread only.
class ClipHolds {
public:
    ClipHolds() = default;
    ClipHolds(ClipMemory& memory, std::vector<long long> ids);
    ~ClipHolds();
    ClipHolds(ClipHolds&& other) noexcept;
    // Lets go of its own holds and takes over the other's: an id that both
    // name stays held throughout, as the other took its holds first.
    ClipHolds& operator=(ClipHolds&& other) noexcept;
    ClipHolds(const ClipHolds&) = delete;
    ClipHolds& operator=(const ClipHolds&) = delete;

private:
    void release();

    ClipMemory* memory_ = nullptr;
    std::vector<long long> ids_;
};

}  // namespace State
