#include "logic/Bundle/DefaultContentExtractor.h"

#include "logic/Bundle/AbstractContentReceiver.h"
#include "logic/Bundle/IContentReader.h"

#include <interface/Serialize/ContentCoding.h>
#include <interface/Types/Blob.h>

namespace Bundle {

DefaultContentExtractor::DefaultContentExtractor(std::shared_ptr<IContentReader> reader) : reader_(std::move(reader)) {}

const Types::Image* DefaultContentExtractor::GetImage(const QString& name) {
    QByteArray bytes;
    return read(name, bytes) ? Serialize::DecodeImage(bytes) : nullptr;
}

const Types::Blob* DefaultContentExtractor::GetBlob(const QString& name) {
    QByteArray bytes;
    return read(name, bytes) ? new Types::Blob(bytes) : nullptr;
}

bool DefaultContentExtractor::read(const QString& name, QByteArray& bytes) const {
    return name != AbstractContentReceiver::EmptyName() && reader_->GetContent(name, bytes);
}

}  // namespace Bundle
