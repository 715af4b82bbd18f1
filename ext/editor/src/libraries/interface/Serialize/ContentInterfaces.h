#pragma once

class QString;

namespace Types {
class Image;
class Blob;
}  // namespace Types

namespace Serialize {

// Takes the images and blobs that an archive writer meets and answers with
// the content id that the document stores in their place. The ids stay
// valid until the receiver is destroyed.
class IContentReceiver {
public:
    // Called for null objects too; they get the receiver's id for none.
    virtual const QString& PutImage(const Types::Image* image) = 0;
    virtual const QString& PutBlob(const Types::Blob* blob) = 0;
    virtual ~IContentReceiver() = default;
};

// Gives an archive reader the image or blob stored under a content id.
class IContentExtractor {
public:
    // A new object that the caller owns, or null when there is none.
    virtual const Types::Image* GetImage(const QString& id) = 0;
    virtual const Types::Blob* GetBlob(const QString& id) = 0;
    virtual ~IContentExtractor() = default;
};

}  // namespace Serialize
