#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Editor/Object.h>

namespace Editor::Details {

MESSAGE_VIEW_ADAPTER(ObjectViewBase, Editor::Object, editor)

}  // namespace Editor::Details
