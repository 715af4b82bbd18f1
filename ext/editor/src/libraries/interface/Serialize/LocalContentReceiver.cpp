#include <interface/Serialize/LocalContentReceiver.h>

#include <interface/Serialize/ContentCoding.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <QtCore/QUuid>

namespace Serialize {

namespace {

QByteArray encode(const Types::Image& image) {
    return EncodeImage(image);
}

QByteArray encode(const Types::Blob& blob) {
    return blob;
}

}  // namespace

const QString& LocalContentReceiver::EmptyId() {
    static const QString id = QStringLiteral("Empty");
    return id;
}

LocalContentReceiver::LocalContentReceiver(QMap<QString, QByteArray>* contents)
    : contents_(contents) {}

const QString& LocalContentReceiver::PutImage(const Types::Image* image) {
    return put(imageIds_, image);
}

const QString& LocalContentReceiver::PutBlob(const Types::Blob* blob) {
    return put(blobIds_, blob);
}

template <class T>
const QString& LocalContentReceiver::put(QMap<const T*, QString>& ids, const T* object) {
    auto known = ids.find(object);
    if (known != ids.end())
        return *known;
    if (!object)
        return *ids.insert(object, EmptyId());
    const QString id = QUuid::createUuid().toString();
    contents_->insert(id, encode(*object));
    return *ids.insert(object, id);
}

}  // namespace Serialize
