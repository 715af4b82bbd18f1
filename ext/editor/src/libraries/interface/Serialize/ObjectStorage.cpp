#include <interface/Serialize/ObjectStorage.h>

#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QImage>

#include <mutex>
#include <type_traits>
#include <unordered_map>

namespace Serialize {

namespace {

// Consistent with QImage::operator==: the bits it ignores are left out.
std::size_t contentHash(const Types::Image& image) {
    const QImage& pixels = image;
    uint seed = qHash(pixels.width()) ^ qHash(pixels.height(), uint(pixels.format()));
    if (pixels.format() == QImage::Format_RGB32) {
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                seed = seed * 31 + (line[x] & 0x00ffffffu);
        }
    } else if (pixels.format() >= QImage::Format_ARGB32) {
        const std::size_t lineBytes = std::size_t(pixels.width()) * pixels.depth() / 8;
        for (int y = 0; y < pixels.height(); ++y)
            seed = qHashBits(pixels.constScanLine(y), lineBytes, seed);
    }
    return seed;
}

bool sameContent(const Types::Image& a, const Types::Image& b) {
    return static_cast<const QImage&>(a) == static_cast<const QImage&>(b);
}

std::size_t contentHash(const Types::Blob& blob) {
    return qHash(static_cast<const QByteArray&>(blob));
}

bool sameContent(const Types::Blob& a, const Types::Blob& b) {
    return static_cast<const QByteArray&>(a) == static_cast<const QByteArray&>(b);
}

// The objects of one kind in arrival order and, when shared by content,
// indexed by their content hash.
template <class T>
class Held {
public:
    ~Held() { qDeleteAll(list_); }

    const T* add(std::unique_ptr<const T> object) {
        list_.append(object.get());
        return object.release();
    }

    const T* share(std::unique_ptr<const T> object) {
        const std::size_t hash = contentHash(*object);
        auto range = byHash_.equal_range(hash);
        for (auto held = range.first; held != range.second; ++held) {
            if (held->second == object.get())
                return object.release();
            if (sameContent(*held->second, *object))
                return held->second;
        }
        const T* kept = add(std::move(object));
        byHash_.emplace(hash, kept);
        return kept;
    }

private:
    QList<const T*> list_;
    std::unordered_multimap<std::size_t, const T*> byHash_;
};

}  // namespace

struct ObjectStorage::Impl {
    explicit Impl(Sharing sharing) : sharing(sharing) {}

    // Strings are routing objects: each stays distinct, whatever the mode.
    template <class T>
    const T* obtain(Held<T>& held, const T* object) {
        if (!object)
            return nullptr;
        std::unique_ptr<const T> owned(object);
        std::lock_guard<std::mutex> lock(mutex);
        if constexpr (!std::is_same_v<T, Types::String>) {
            if (sharing == Sharing::ByContent)
                return held.share(std::move(owned));
        }
        return held.add(std::move(owned));
    }

    const Sharing sharing;
    std::mutex mutex;
    // Destroyed in reverse order: strings first, then images, then blobs.
    Held<Types::Blob> blobs;
    Held<Types::Image> images;
    Held<Types::String> strings;
};

ObjectStorage::ObjectStorage(Sharing sharing) : impl_(std::make_unique<Impl>(sharing)) {}

ObjectStorage::~ObjectStorage() = default;

const Types::String* ObjectStorage::Obtain(const Types::String* string) {
    return impl_->obtain(impl_->strings, string);
}

const Types::Image* ObjectStorage::Obtain(const Types::Image* image) {
    return impl_->obtain(impl_->images, image);
}

const Types::Blob* ObjectStorage::Obtain(const Types::Blob* blob) {
    return impl_->obtain(impl_->blobs, blob);
}

ObjectStorage& ObjectStorage::forCopies() {
    static ObjectStorage* const storage = new ObjectStorage(Sharing::ByContent);
    return *storage;
}

}  // namespace Serialize
