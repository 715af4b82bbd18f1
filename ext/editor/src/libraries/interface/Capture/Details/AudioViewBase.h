#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Capture/Audio.h>

namespace Capture::Details {

MESSAGE_VIEW_ADAPTER(AudioViewBase, Capture::Audio, audio)

}  // namespace Capture::Details
