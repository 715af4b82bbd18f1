#include "interface/Serialize/Cloner.h"

#include "interface/Serialize/ArchiveIO.h"
#include "interface/Serialize/LocalContentExtractor.h"
#include "interface/Serialize/LocalContentReceiver.h"
#include "interface/Serialize/ObjectStorage.h"

#include <QtCore/QMap>
#include <QtCore/QString>

namespace Serialize {

struct Cloner::Impl {
    // Encoded images and blobs of the copies made so far, by content id.
    QMap<QString, QByteArray> contents;
};

Cloner::Cloner() : impl_(std::make_unique<Impl>()) {}

Cloner::~Cloner() = default;

ISerializable* Cloner::cloneImpl(const ISerializable* object) {
    if (!object)
        return nullptr;
    QByteArray bytes;
    {
        LocalContentReceiver receiver(&impl_->contents);
        bytes = WriteArchive(object, receiver);
    }
    LocalContentExtractor extractor(&impl_->contents);
    return ReadArchive(bytes, extractor, ObjectStorage::forCopies());
}

}  // namespace Serialize
