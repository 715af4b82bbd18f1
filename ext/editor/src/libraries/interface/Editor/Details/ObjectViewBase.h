#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Editor/Object.h>

// Made once, in the interface library.
extern template class Message::View<Editor::Object>;

namespace Editor::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Editor::Object, editor)

}  // namespace Editor::Details
