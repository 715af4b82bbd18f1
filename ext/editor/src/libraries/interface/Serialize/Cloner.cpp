#include "interface/Serialize/Cloner.h"

#include "interface/Serialize/ArchiveIO.h"
#include "interface/Serialize/LocalContentExtractor.h"
#include "interface/Serialize/LocalContentReceiver.h"
#include "interface/Serialize/ObjectStorage.h"
#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/Resolver.h"
#include "interface/Serialize/SerializerFake.h"

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <QtCore/QMap>
#include <QtCore/QString>

namespace Serialize {

namespace {

// The strings, images and blobs of one copy, shared by its objects.
struct SharedValues : Korvel::IRefCountable {
    explicit SharedValues(std::unique_ptr<ObjectStorage> values) : storage(std::move(values)) {}
    const std::unique_ptr<ObjectStorage> storage;
};

}  // namespace

ISerializable* Cloner::readOwningValues(const QByteArray& bytes, IContentExtractor& extractor) {
    auto storage = std::make_unique<ObjectStorage>();
    ISerializable* root = ReadArchive(bytes, extractor, *storage);
    passValues(root, std::move(storage));
    return root;
}

void Cloner::passValues(ISerializable* root, std::unique_ptr<ObjectStorage> storage) {
    if (!root || !storage || storage->isEmpty())
        return;
    const boost::intrusive_ptr<SharedValues> values(new SharedValues(std::move(storage)));
    Resolver listed;
    Predeclarator header;
    SerializerFake(listed, header) & static_cast<const ISerializable*>(root);
    for (const Predeclare& entry : header.predeclarations) {
        // The reading has just made these objects: none of them is const.
        const_cast<ISerializable*>(listed.find(entry.oid))->copyValues_.hold(values.get());
    }
}

ISerializable* Cloner::cloneImpl(const ISerializable* object) {
    if (!object)
        return nullptr;
    // Encoded images and blobs of this copy, by content id; the copy's own
    // image and blob objects are decoded from them.
    QMap<QString, QByteArray> contents;
    QByteArray bytes;
    {
        LocalContentReceiver receiver(&contents);
        bytes = WriteArchive(object, receiver);
    }
    LocalContentExtractor extractor(&contents);
    return readOwningValues(bytes, extractor);
}

}  // namespace Serialize
