#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel {

// For classes that spell out AddRef, GetRefCount and Release of their own
// (for instance to list them among their virtual operations): forwards to
// the one count the object keeps as an IRefCountable, so that these calls
// and boost::intrusive_ptr share it. ReleaseImpl deletes the object when
// the count reaches 0; nothing of the object may be touched after it.
class RefCountImpl {
public:
    explicit RefCountImpl(const IRefCountable& owner) : owner_(owner) {}

    RefCountImpl(const RefCountImpl&) = delete;
    RefCountImpl& operator=(const RefCountImpl&) = delete;

    long AddRefImpl() const noexcept { return owner_.AddRef(); }
    long GetRefCountImpl() const noexcept { return owner_.GetRefCount(); }
    long ReleaseImpl() const noexcept { return owner_.Release(); }

private:
    const IRefCountable& owner_;
};

}  // namespace Korvel
