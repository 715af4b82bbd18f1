#pragma once

#include <interface/Autotest/Object.h>
#include <interface/Message/ViewAdapter.h>

namespace Autotest::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Autotest::Object, autotest)

}  // namespace Autotest::Details
