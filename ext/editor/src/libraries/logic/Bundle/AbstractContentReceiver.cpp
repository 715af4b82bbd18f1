#include "logic/Bundle/AbstractContentReceiver.h"

#include "logic/Bundle/IContentWriter.h"

#include <interface/Serialize/ContentCoding.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

namespace Bundle {

const QString& AbstractContentReceiver::EmptyName() {
    static const QString name = QStringLiteral("empty");
    return name;
}

AbstractContentReceiver::AbstractContentReceiver(std::shared_ptr<IContentWriter> writer) : writer_(std::move(writer)) {}

const QString& AbstractContentReceiver::PutImage(const Types::Image* image) {
    auto known = imageNames_.constFind(image);
    if (known != imageNames_.constEnd())
        return *known;
    if (!image)
        return *imageNames_.insert(image, EmptyName());
    const QString name = QStringLiteral("images/%1.png").arg(GenerateImageUuid(image));
    writer_->AddContent(name, Serialize::EncodeImage(*image));
    return *imageNames_.insert(image, name);
}

const QString& AbstractContentReceiver::PutBlob(const Types::Blob* blob) {
    auto known = blobNames_.constFind(blob);
    if (known != blobNames_.constEnd())
        return *known;
    if (!blob)
        return *blobNames_.insert(blob, EmptyName());
    const QString name = QStringLiteral("blob/%1.blob").arg(GenerateBlobUuid(blob));
    writer_->AddContent(name, *blob);
    return *blobNames_.insert(blob, name);
}

}  // namespace Bundle
