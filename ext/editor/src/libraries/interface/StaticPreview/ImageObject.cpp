#include "interface/StaticPreview/ImageObject.h"

#include "interface/StaticPreview/OwnedContent.h"
#include "interface/Types/Image.h"
#include "interface/Types/SameContent.h"

#include <utility>

namespace StaticPreview {

template <class Archive>
void ImageObject::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Object>(this);
    OwnedContent::interact(archive, "image", image);
}

SERIALIZE_DEFINE(ImageObject, "StaticPreview::ImageObject")

ImageObject::ImageObject() : Object(ImageType) {}

ImageObject::ImageObject(const ImageObject& other)
    : ISerializable(other), Object(other), image(OwnedContent::copy(other.image)) {}

ImageObject::ImageObject(ImageObject&& other) noexcept
    : ISerializable(other), Object(other), image(std::exchange(other.image, nullptr)) {}

ImageObject& ImageObject::operator=(ImageObject&& other) noexcept {
    if (this == &other)
        return *this;
    Object::operator=(other);
    OwnedContent::replace(image, std::exchange(other.image, nullptr));
    return *this;
}

ImageObject::~ImageObject() {
    delete image;
}

ImageObject* ImageObject::clone() const {
    return new ImageObject(*this);
}

bool ImageObject::operator==(const ImageObject& other) const {
    return Object::operator==(other) && Types::sameContent(image, other.image);
}

}  // namespace StaticPreview
