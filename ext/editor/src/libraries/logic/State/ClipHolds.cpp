#include "logic/State/ClipHolds.h"

#include "logic/State/ClipMemory.h"

#include <utility>

namespace State {

ClipHolds::ClipHolds(ClipMemory& memory, std::vector<long long> ids) : memory_(&memory), ids_(std::move(ids)) {
    for (long long id : ids_)
        memory.holdClip(id);
}

ClipHolds::~ClipHolds() {
    release();
}

ClipHolds::ClipHolds(ClipHolds&& other) noexcept
    : memory_(std::exchange(other.memory_, nullptr)), ids_(std::move(other.ids_)) {
    other.ids_.clear();
}

ClipHolds& ClipHolds::operator=(ClipHolds&& other) noexcept {
    if (this == &other)
        return *this;
    release();
    memory_ = std::exchange(other.memory_, nullptr);
    ids_ = std::move(other.ids_);
    other.ids_.clear();
    return *this;
}

void ClipHolds::release() {
    if (memory_)
        for (long long id : ids_)
            memory_->releaseClip(id);
    memory_ = nullptr;
    ids_.clear();
}

}  // namespace State
