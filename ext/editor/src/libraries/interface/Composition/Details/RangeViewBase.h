#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Composition/Range.h>

// Made once, in the interface library.
extern template class Message::View<Composition::Range>;

namespace Composition::Details {

MESSAGE_VIEW_ADAPTER(RangeViewBase, Composition::Range, range)

}  // namespace Composition::Details
