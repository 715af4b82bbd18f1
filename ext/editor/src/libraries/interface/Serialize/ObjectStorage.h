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
// readings; it must outlive every object that holds what it keeps.
//
// Beyond a plain owner:
// - Obtain returns the pointer that the caller must use from then on. A
//   plain storage returns its argument.
// - A storage made with Sharing::ByContent keeps one object per content: an
//   image equal in pixels to one it holds, or a blob with the same bytes as
//   one it holds, is deleted and the held one is returned. Strings are never
//   shared; each stays a distinct object. forCopies() is such a storage for
//   deep copies that outlive their copier; it lives until the process ends.
//
// Obtain is safe to call from several threads at once.
class ObjectStorage {
public:
    enum class Sharing { None, ByContent };

    explicit ObjectStorage(Sharing sharing = Sharing::None);
    ~ObjectStorage();
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    // Each takes ownership of a non-null object; null is returned as null.
    const Types::String* Obtain(const Types::String* string);
    const Types::Image* Obtain(const Types::Image* image);
    const Types::Blob* Obtain(const Types::Blob* blob);

    static ObjectStorage& forCopies();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Serialize
