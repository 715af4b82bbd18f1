#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Preview/Object.h>

namespace Preview::Details {

// The adapter of the preview objects; T is the whole preview type.
template <class T>
class ObjectViewBase : protected Message::View<T> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(T, preview)
};

}  // namespace Preview::Details
