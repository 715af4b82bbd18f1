#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Ruler/Object.h>

namespace Ruler::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Ruler::Object, ruler)

}  // namespace Ruler::Details
