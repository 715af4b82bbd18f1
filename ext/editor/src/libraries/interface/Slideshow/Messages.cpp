#include "interface/Slideshow/Messages.h"

#include "interface/Slideshow/Object.h"

namespace Slideshow {

SlideAddRequest::SlideAddRequest(const Object* slideshow, const Types::String& file, int position)
    : Request(slideshow), file(file), position(position) {}

SlideAddRequest::~SlideAddRequest() = default;

AudioAddRequest::AudioAddRequest(const Object* slideshow, const Types::String& file, int position)
    : Request(slideshow), file(file), position(position) {}

AudioAddRequest::~AudioAddRequest() = default;

FileAddingNotification::FileAddingNotification(const Object* slideshow, const Media::File* file)
    : Notification(slideshow), file(file) {}

FileAddingNotification::~FileAddingNotification() = default;

DoneNotification::DoneNotification(const Object* slideshow) : Notification(slideshow) {}

DoneNotification::~DoneNotification() = default;

}  // namespace Slideshow
