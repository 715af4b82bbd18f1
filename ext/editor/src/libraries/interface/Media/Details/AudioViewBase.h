#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Media/Audio.h>

// Made once, in the interface library.
extern template class Message::View<Media::Audio>;

namespace Media::Details {

MESSAGE_VIEW_ADAPTER(AudioViewBase, Media::Audio, audio)

}  // namespace Media::Details
