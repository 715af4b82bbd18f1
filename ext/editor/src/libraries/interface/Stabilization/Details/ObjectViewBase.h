#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Stabilization/Object.h>

namespace Stabilization::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Stabilization::Object, stabilization)

}  // namespace Stabilization::Details
