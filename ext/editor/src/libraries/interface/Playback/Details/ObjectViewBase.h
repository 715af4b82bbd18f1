#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Playback/Object.h>

namespace Playback::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Playback::Object, playback)

}  // namespace Playback::Details
