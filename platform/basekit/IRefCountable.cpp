#include "basekit/IRefCountable.h"

namespace Korvel {

void IRefCountable::AddRef() const noexcept {
    references_.fetch_add(1, std::memory_order_relaxed);
}

void IRefCountable::Release() const noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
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
