#pragma once

#include <interface/Message/Types/Message.h>

namespace Types {
class String;
}
namespace Timeline {
class Object;
}

// Requests that add files to the film maker's working timeline, which
// routes them. They are defined out of line, so that this header needs only
// a declaration of the timeline. The path is the publisher's string, valid
// while the request is delivered; the film maker records it and adds the
// clip later.
namespace Film {

// Adds a video or picture clip at an index of the film maker's clip
// sequence, a negative index meaning at the end.
class VideoAddRequest : public Message::Types::Request<Timeline::Object> {
public:
    VideoAddRequest(const Timeline::Object* timeline, const Types::String& file, int position);
    ~VideoAddRequest() override;

    const Types::String& file;
    int position;
};

// Adds an audio clip at the end.
class AudioAddRequest : public Message::Types::Request<Timeline::Object> {
public:
    AudioAddRequest(const Timeline::Object* timeline, const Types::String& file);
    ~AudioAddRequest() override;

    const Types::String& file;
};

}  // namespace Film
