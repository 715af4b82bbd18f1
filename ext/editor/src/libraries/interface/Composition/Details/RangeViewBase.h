#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Composition/Range.h>

namespace Composition::Details {

MESSAGE_VIEW_ADAPTER(RangeViewBase, Composition::Range, range)

}  // namespace Composition::Details
