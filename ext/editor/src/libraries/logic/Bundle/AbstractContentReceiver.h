#pragma once

#include <interface/Serialize/ContentInterfaces.h>

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>

namespace Bundle {

class IContentWriter;

// Stores each image (as PNG) and each blob (as its bytes) that an archive
// meets as a content of its own in a bundle, under "images/<id>.png" and
// "blob/<id>.blob"; the archive keeps the name. Each object is stored once,
// by address. A null object is named "empty" and stores nothing. The
// writer's exceptions pass through and leave the object unnamed.
class AbstractContentReceiver : public Serialize::IContentReceiver {
public:
    explicit AbstractContentReceiver(std::shared_ptr<IContentWriter> writer);

    const QString& PutImage(const Types::Image* image) override;
    const QString& PutBlob(const Types::Blob* blob) override;

    // The name of a null image or blob.
    static const QString& EmptyName();

protected:
    // The id of a new, non-null object; the variants choose it.
    virtual QString GenerateImageUuid(const Types::Image* image) = 0;
    virtual QString GenerateBlobUuid(const Types::Blob* blob) = 0;

private:
    std::shared_ptr<IContentWriter> writer_;
    QMap<const Types::Image*, QString> imageNames_;
    QMap<const Types::Blob*, QString> blobNames_;
};

}  // namespace Bundle
