#pragma once

#include <interface/Resource/Object.h>

namespace Media {
class Audio;
}

namespace Resource {

// An audio resource: `audio` is the stream source to ask a stream for. The
// media object belongs to the resource controller.
class Audio : public Object {
public:
    Audio(std::string key, const Media::Audio* audio) : Object(std::move(key), Type::Audio), audio(audio) {}

    const Media::Audio* const audio;
};

}  // namespace Resource
