#pragma once

#include <memory>

class QByteArray;

namespace Serialize {

class IContentExtractor;
class ISerializable;
class ObjectStorage;

// Deep copies through an in-memory XML archive: every object of the copy
// is new (new ids), shared objects are copied once and cycles kept.
//
// Ownership: the caller owns each copy. The strings, images and blobs that
// a copy was read with belong to the copy: every object of it holds them,
// and they are freed when the last of those objects goes (or the last value
// copy or assignment target of one, which points to the same values). A
// copy stays valid after its cloner and its original are gone, and the
// original keeps its own values whatever becomes of the copy.
class Cloner {
public:
    // The root of the archive `bytes`, or null; the caller owns it. Like a
    // copy, the objects read own the strings, images and blobs they were
    // read with. Passes on the archive's exceptions.
    static ISerializable* readOwningValues(const QByteArray& bytes, IContentExtractor& extractor);

    // Gives the graph of `root`, read from an archive into `storage`, the
    // strings, images and blobs of the storage as a copy owns its own: every
    // object of it, parts held by value included, holds a share. Null roots
    // and empty storages give nothing.
    static void passValues(ISerializable* root, std::unique_ptr<ObjectStorage> storage);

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
};

}  // namespace Serialize
