#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Composition/Marker.h>

// Made once, in the interface library.
extern template class Message::View<Composition::Marker>;

namespace Composition::Details {

MESSAGE_VIEW_ADAPTER(MarkerViewBase, Composition::Marker, marker)

}  // namespace Composition::Details
