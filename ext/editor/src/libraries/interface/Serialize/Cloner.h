#pragma once

#include <memory>

namespace Serialize {

class ISerializable;

// Deep copies through an in-memory XML archive: every object of the copy
// is new (new ids), shared objects are copied once and cycles kept.
//
// Ownership: the caller owns each copy. The strings, images and blobs of a
// copy belong to the process-wide storage for copies, which keeps them until
// the process ends (images and blobs shared by content), so a copy stays
// valid after its cloner is gone.
class Cloner {
public:
    Cloner();
    ~Cloner();
    Cloner(const Cloner&) = delete;
    Cloner& operator=(const Cloner&) = delete;

    // Null for null. Passes on the archive's exceptions.
    ISerializable* cloneImpl(const ISerializable* object);

    // The copy as T, or null (and nothing kept) when it is of another class.
    template <class T>
    T* clone(const T* object) {
        std::unique_ptr<ISerializable> copy(cloneImpl(object));
        T* typed = dynamic_cast<T*>(copy.get());
        if (typed)
            copy.release();
        return typed;
    }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Serialize
