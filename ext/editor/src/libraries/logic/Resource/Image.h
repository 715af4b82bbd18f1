#pragma once

#include <interface/Resource/Object.h>

namespace Types {
class Image;
}

namespace Resource {

// An image resource. The picture belongs to the resource and is deleted
// when the resource is released; copy it to keep it.
class Image : public Object {
public:
    Image(std::string key, const Types::Image* image) : Object(std::move(key), Type::Image), image(image) {}

    const Types::Image* const image;
};

}  // namespace Resource
