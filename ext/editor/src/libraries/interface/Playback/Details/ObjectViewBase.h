#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Playback/Object.h>

// Made once, in the interface library.
extern template class Message::View<Playback::Object>;

namespace Playback::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Playback::Object, playback)

}  // namespace Playback::Details
