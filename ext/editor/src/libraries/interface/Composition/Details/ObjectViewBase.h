#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Composition/Object.h>

namespace Composition::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Composition::Object, composition)

}  // namespace Composition::Details
