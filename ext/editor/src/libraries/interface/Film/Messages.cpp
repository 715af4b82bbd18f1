#include "interface/Film/Messages.h"

#include "interface/Timeline/Object.h"

namespace Film {

VideoAddRequest::VideoAddRequest(const Timeline::Object* timeline, const Types::String& file, int position)
    : Request(timeline), file(file), position(position) {}

VideoAddRequest::~VideoAddRequest() = default;

AudioAddRequest::AudioAddRequest(const Timeline::Object* timeline, const Types::String& file)
    : Request(timeline), file(file) {}

AudioAddRequest::~AudioAddRequest() = default;

}  // namespace Film
