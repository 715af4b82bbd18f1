#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Media/Audio.h>

namespace Media::Details {

MESSAGE_VIEW_ADAPTER(AudioViewBase, Media::Audio, audio)

}  // namespace Media::Details
