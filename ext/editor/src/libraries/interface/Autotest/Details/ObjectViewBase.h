#pragma once

#include <interface/Autotest/Object.h>
#include <interface/Message/ViewAdapter.h>

// Made once, in the interface library.
extern template class Message::View<Autotest::Object>;

namespace Autotest::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Autotest::Object, autotest)

}  // namespace Autotest::Details
