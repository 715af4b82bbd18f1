#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Slideshow/Audio.h>

namespace Slideshow::Details {

MESSAGE_VIEW_ADAPTER(AudioViewBase, Slideshow::Audio, audio)

}  // namespace Slideshow::Details
