#include <interface/Serialize/LocalContentExtractor.h>

#include <interface/Serialize/ContentCoding.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Types/Blob.h>

namespace Serialize {

LocalContentExtractor::LocalContentExtractor(const QMap<QString, QByteArray>* contents)
    : contents_(contents) {}

const Types::Image* LocalContentExtractor::GetImage(const QString& id) {
    const QByteArray* bytes = find(id);
    return bytes ? DecodeImage(*bytes) : nullptr;
}

const Types::Blob* LocalContentExtractor::GetBlob(const QString& id) {
    const QByteArray* bytes = find(id);
    return bytes ? new Types::Blob(*bytes) : nullptr;
}

const QByteArray* LocalContentExtractor::find(const QString& id) const {
    if (id == LocalContentReceiver::EmptyId())
        return nullptr;
    auto entry = contents_->constFind(id);
    return entry == contents_->constEnd() ? nullptr : &*entry;
}

}  // namespace Serialize
