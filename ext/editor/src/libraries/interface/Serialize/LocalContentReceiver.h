#pragma once

#include <interface/Serialize/ContentInterfaces.h>

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace Serialize {

// Keeps content in the caller's map of bytes by content id: an image as PNG
// bytes, a blob as its own (shared) bytes, each object once under a new
// braced UUID. A null object is "Empty" and stores nothing. The receiver
// only adds to the map.
class LocalContentReceiver : public IContentReceiver {
public:
    explicit LocalContentReceiver(QMap<QString, QByteArray>* contents);

    const QString& PutImage(const Types::Image* image) override;
    const QString& PutBlob(const Types::Blob* blob) override;

    // The id of a null image or blob.
    static const QString& EmptyId();

private:
    template <class T>
    const QString& put(QMap<const T*, QString>& ids, const T* object);

    QMap<QString, QByteArray>* contents_;
    QMap<const Types::Image*, QString> imageIds_;
    QMap<const Types::Blob*, QString> blobIds_;
};

}  // namespace Serialize
