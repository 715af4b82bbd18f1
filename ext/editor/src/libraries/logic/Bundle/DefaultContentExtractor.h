#pragma once

#include <interface/Serialize/ContentInterfaces.h>

#include <memory>

namespace Bundle {

class IContentReader;

// Gives an archive reader the images and blobs stored in a bundle by
// AbstractContentReceiver. Never throws: "empty", a missing content and an
// image that does not decode as PNG give null.
class DefaultContentExtractor : public Serialize::IContentExtractor {
public:
    explicit DefaultContentExtractor(std::shared_ptr<IContentReader> reader);

    // New objects that the caller owns, or null.
    const Types::Image* GetImage(const QString& name) override;
    const Types::Blob* GetBlob(const QString& name) override;

private:
    bool read(const QString& name, QByteArray& bytes) const;

    std::shared_ptr<IContentReader> reader_;
};

}  // namespace Bundle
