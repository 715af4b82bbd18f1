#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Task/Object.h>

// Made once, in the interface library.
extern template class Message::View<Task::Object>;

namespace Task::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Task::Object, task)

}  // namespace Task::Details
