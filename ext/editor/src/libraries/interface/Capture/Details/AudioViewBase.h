#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Capture/Audio.h>

// Made once, in the interface library.
extern template class Message::View<Capture::Audio>;

namespace Capture::Details {

MESSAGE_VIEW_ADAPTER(AudioViewBase, Capture::Audio, audio)

}  // namespace Capture::Details
