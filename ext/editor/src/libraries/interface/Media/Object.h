#pragma once

#include <relaybus/Object.h>

namespace Media {

// The routing base of the media model types: messages about a file, a video
// or an audio are routed by the object itself.
class Object : public virtual PubSub::Object {};

}  // namespace Media
