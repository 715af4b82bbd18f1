#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Stabilization/Object.h>

// Made once, in the interface library.
extern template class Message::View<Stabilization::Object>;

namespace Stabilization::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Stabilization::Object, stabilization)

}  // namespace Stabilization::Details
