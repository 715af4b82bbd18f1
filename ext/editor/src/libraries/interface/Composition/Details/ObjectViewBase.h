#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Composition/Object.h>

// Made once, in the interface library.
extern template class Message::View<Composition::Object>;

namespace Composition::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Composition::Object, composition)

}  // namespace Composition::Details
