#include <interface/Serialize/ObjectStorage.h>

#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QList>

namespace Serialize {

namespace {

// The objects of one kind, in arrival order.
template <class T>
class Held {
public:
    ~Held() { qDeleteAll(list_); }

    const T* add(const T* object) {
        if (object)
            list_.append(object);
        return object;
    }

    bool isEmpty() const { return list_.isEmpty(); }

private:
    QList<const T*> list_;
};

}  // namespace

struct ObjectStorage::Impl {
    // Destroyed in reverse order: strings first, then images, then blobs.
    Held<Types::Blob> blobs;
    Held<Types::Image> images;
    Held<Types::String> strings;
};

ObjectStorage::ObjectStorage() : impl_(std::make_unique<Impl>()) {}

ObjectStorage::~ObjectStorage() = default;

const Types::String* ObjectStorage::Obtain(const Types::String* string) {
    return impl_->strings.add(string);
}

const Types::Image* ObjectStorage::Obtain(const Types::Image* image) {
    return impl_->images.add(image);
}

const Types::Blob* ObjectStorage::Obtain(const Types::Blob* blob) {
    return impl_->blobs.add(blob);
}

bool ObjectStorage::isEmpty() const {
    return impl_->strings.isEmpty() && impl_->images.isEmpty() && impl_->blobs.isEmpty();
}

}  // namespace Serialize
