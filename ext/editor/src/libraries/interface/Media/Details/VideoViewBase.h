#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Media/Video.h>

namespace Media::Details {

MESSAGE_VIEW_ADAPTER(VideoViewBase, Media::Video, video)

}  // namespace Media::Details
