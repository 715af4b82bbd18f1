#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Timeline/Clip.h>

namespace Timeline::Details {

MESSAGE_VIEW_ADAPTER(ClipViewBase, Timeline::Clip, clip)

}  // namespace Timeline::Details
