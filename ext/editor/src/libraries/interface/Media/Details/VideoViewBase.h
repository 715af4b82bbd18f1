#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Media/Video.h>

// Made once, in the interface library.
extern template class Message::View<Media::Video>;

namespace Media::Details {

MESSAGE_VIEW_ADAPTER(VideoViewBase, Media::Video, video)

}  // namespace Media::Details
