#pragma once

#include <interface/StaticPreview/Object.h>

namespace Types {
class Image;
}

namespace StaticPreview {

// A still picture of an item.
//
// The preview owns its image: it deletes it when destroyed or replaced,
// copies and clones take a copy of their own, a move hands it over, and a
// reading takes its own copy of the image it reads, which stays with the
// reading's object storage. Whoever sets `image` hands over an image made
// with new.
class ImageObject : public Object {
    SERIALIZE_DECLARE(ImageObject)

public:
    ImageObject();
    ImageObject(const ImageObject& other);
    ImageObject(ImageObject&& other) noexcept;
    // Takes the source's image; the target keeps its id.
    ImageObject& operator=(ImageObject&& other) noexcept;
    ~ImageObject() override;

    // A copy with a copy of the image, or with none.
    ImageObject* clone() const override;

    // The type and the image's pixels.
    bool operator==(const ImageObject& other) const;
    bool operator!=(const ImageObject& other) const { return !(*this == other); }

    const Types::Image* image = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace StaticPreview
