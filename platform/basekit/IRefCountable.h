#pragma once

#include <atomic>

namespace Korvel {

// Base of objects shared by reference: a new object holds no reference, the
// last Release deletes it. Counting is safe from any thread.
class IRefCountable {
public:
    IRefCountable(const IRefCountable&) = delete;
    IRefCountable& operator=(const IRefCountable&) = delete;

    void AddRef() noexcept;
    void Release() noexcept;
    // The references held now; a snapshot when other threads share the object.
    long UseCount() const noexcept;

protected:
    IRefCountable() = default;
    virtual ~IRefCountable() = default;

private:
    std::atomic<long> references_{0};
};

// The hooks of boost::intrusive_ptr.
void intrusive_ptr_add_ref(IRefCountable* object) noexcept;
void intrusive_ptr_release(IRefCountable* object) noexcept;

}  // namespace Korvel
