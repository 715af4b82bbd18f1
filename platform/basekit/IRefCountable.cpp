#include "basekit/IRefCountable.h"

namespace Korvel {

long IRefCountable::AddRef() const noexcept {
    return references_.fetch_add(1, std::memory_order_relaxed) + 1;
}

long IRefCountable::Release() const noexcept {
    const long left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

long IRefCountable::UseCount() const noexcept {
    return references_.load(std::memory_order_acquire);
}

void intrusive_ptr_add_ref(const IRefCountable* object) noexcept {
    object->AddRef();
}

void intrusive_ptr_release(const IRefCountable* object) noexcept {
    object->Release();
}

}  // namespace Korvel
