#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Composition/Marker.h>

namespace Composition::Details {

MESSAGE_VIEW_ADAPTER(MarkerViewBase, Composition::Marker, marker)

}  // namespace Composition::Details
