#pragma once

#include <memory>

namespace Types {
class String;
class Image;
class Blob;
}  // namespace Types

namespace Serialize {

// Owns the strings, images and blobs that archive readings create and
// deletes them when it is destroyed: the strings, then the images, then the
// blobs, each in the order they arrived. One storage may serve several
// readings; it must outlive every object that holds what it keeps (a deep
// copy shares its storage among its objects, see Cloner).
class ObjectStorage {
public:
    ObjectStorage();
    ~ObjectStorage();
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    // Each takes ownership of a non-null object and returns it; null is
    // returned as null.
    const Types::String* Obtain(const Types::String* string);
    const Types::Image* Obtain(const Types::Image* image);
    const Types::Blob* Obtain(const Types::Blob* blob);

    // True while nothing was handed over.
    bool isEmpty() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Serialize
