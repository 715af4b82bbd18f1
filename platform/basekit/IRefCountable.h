#pragma once

#include <atomic>

namespace Korvel {

// Base of objects shared by reference: a new object holds no reference, the
// last Release deletes it. Counting is safe from any thread, and works on
// const objects too, so that boost::intrusive_ptr<const T> can share them.
class IRefCountable {
public:
    IRefCountable(const IRefCountable&) = delete;
    IRefCountable& operator=(const IRefCountable&) = delete;

    // Both give the count they leave; Release deletes the object at 0.
    long AddRef() const noexcept;
    long Release() const noexcept;
    // The references held now; a snapshot when other threads share the object.
    long UseCount() const noexcept;
    long GetRefCount() const noexcept { return UseCount(); }

protected:
    IRefCountable() = default;
    virtual ~IRefCountable() = default;

private:
    mutable std::atomic<long> references_{0};
};

// The hooks of boost::intrusive_ptr.
void intrusive_ptr_add_ref(const IRefCountable* object) noexcept;
void intrusive_ptr_release(const IRefCountable* object) noexcept;

}  // namespace Korvel
