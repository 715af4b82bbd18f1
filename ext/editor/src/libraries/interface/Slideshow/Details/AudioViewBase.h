#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Slideshow/Audio.h>

// Made once, in the interface library.
extern template class Message::View<Slideshow::Audio>;

namespace Slideshow::Details {

MESSAGE_VIEW_ADAPTER(AudioViewBase, Slideshow::Audio, audio)

}  // namespace Slideshow::Details
