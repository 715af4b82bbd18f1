#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Ruler/Object.h>

// Made once, in the interface library.
extern template class Message::View<Ruler::Object>;

namespace Ruler::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Ruler::Object, ruler)

}  // namespace Ruler::Details
