#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Task/Object.h>

namespace Task::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Task::Object, task)

}  // namespace Task::Details
