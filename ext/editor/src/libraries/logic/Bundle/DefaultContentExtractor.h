#pragma once

#include <interface/Serialize/ContentInterfaces.h>

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>

namespace Bundle {

class IContentReader;

// Gives an archive reader the images and blobs stored in a bundle by
// AbstractContentReceiver. Never throws: "empty", a missing content and an
// image that does not decode as PNG (or is too large) give null; the names
// of such pictures, other than "empty", are kept for the reader's user.
class DefaultContentExtractor : public Serialize::IContentExtractor {
public:
    explicit DefaultContentExtractor(std::shared_ptr<IContentReader> reader);

    // New objects that the caller owns, or null.
    const Types::Image* GetImage(const QString& name) override;
    const Types::Blob* GetBlob(const QString& name) override;

    // The pictures asked for that are missing or are not pictures, in the
    // order first asked for.
    const QStringList& lostPictures() const;

private:
    bool read(const QString& name, QByteArray& bytes) const;

    std::shared_ptr<IContentReader> reader_;
    QStringList lostPictures_;
    QSet<QString> lostNames_;
};

}  // namespace Bundle
