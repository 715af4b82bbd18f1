#pragma once

#include <interface/Resource/Object.h>

namespace Media {
class Video;
}

namespace Resource {

// A video resource: `video` is the stream source to ask a stream for. The
// media object belongs to the resource controller.
class Video : public Object {
public:
    Video(std::string key, const Media::Video* video) : Object(std::move(key), Type::Video), video(video) {}

    const Media::Video* const video;
};

}  // namespace Resource
