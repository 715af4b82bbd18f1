#pragma once

#include <interface/Message/Types/Message.h>

namespace Types {
class String;
}
namespace Media {
class File;
}

// The named messages of the slideshow wizard, each routed by the slideshow
// object. They are defined out of line, so that this header needs only a
// declaration of the slideshow.
namespace Slideshow {

class Object;

// Adds a slide of one picture or video file at an index of the slide list,
// a negative index meaning at the end. The controller only records the
// file; the slide appears later.
class SlideAddRequest : public Message::Types::Request<Object> {
public:
    SlideAddRequest(const Object* slideshow, const Types::String& file, int position);
    ~SlideAddRequest() override;

    // The publisher's path, valid while the request is delivered.
    const Types::String& file;
    int position;
};

// Adds a music track of one audio file at an index of the track list, as
// SlideAddRequest does.
class AudioAddRequest : public Message::Types::Request<Object> {
public:
    AudioAddRequest(const Object* slideshow, const Types::String& file, int position);
    ~AudioAddRequest() override;

    const Types::String& file;
    int position;
};

// The media file of a new music track has been created; it belongs to the
// media files' owner.
class FileAddingNotification : public Message::Types::Notification<Object> {
public:
    FileAddingNotification(const Object* slideshow, const Media::File* file);
    ~FileAddingNotification() override;

    const Media::File* file;
};

// The project timeline has been filled from the slideshow.
class DoneNotification : public Message::Types::Notification<Object> {
public:
    explicit DoneNotification(const Object* slideshow);
    ~DoneNotification() override;
};

}  // namespace Slideshow
