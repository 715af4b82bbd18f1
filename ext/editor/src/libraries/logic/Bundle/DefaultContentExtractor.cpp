#include "logic/Bundle/DefaultContentExtractor.h"

#include "logic/Bundle/AbstractContentReceiver.h"
#include "logic/Bundle/IContentReader.h"

#include <interface/Serialize/ContentCoding.h>
#include <interface/Types/Blob.h>

#include <glog/logging.h>

namespace Bundle {

DefaultContentExtractor::DefaultContentExtractor(std::shared_ptr<IContentReader> reader) : reader_(std::move(reader)) {}

const Types::Image* DefaultContentExtractor::GetImage(const QString& name) {
    // No name: the archive has no picture there.
    if (name.isEmpty() || name == AbstractContentReceiver::EmptyName())
        return nullptr;
    QByteArray bytes;
    const Types::Image* image = read(name, bytes) ? Serialize::DecodeImage(bytes) : nullptr;
    if (!image && !lostNames_.contains(name)) {
        lostNames_.insert(name);
        LOG(WARNING) << "The picture " << name.toStdString() << " of a bundle is missing or can not be read";
        lostPictures_ << name;
    }
    return image;
}

const QStringList& DefaultContentExtractor::lostPictures() const {
    return lostPictures_;
}

const Types::Blob* DefaultContentExtractor::GetBlob(const QString& name) {
    QByteArray bytes;
    return read(name, bytes) ? new Types::Blob(bytes) : nullptr;
}

bool DefaultContentExtractor::read(const QString& name, QByteArray& bytes) const {
    return name != AbstractContentReceiver::EmptyName() && reader_->GetContent(name, bytes);
}

}  // namespace Bundle
