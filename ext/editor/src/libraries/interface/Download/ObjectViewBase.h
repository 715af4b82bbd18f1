#pragma once

#include <interface/Download/Object.h>
#include <interface/Message/ViewAdapter.h>

namespace Download {

// The adapter of the download objects; T is the whole download type.
template <class T>
class ObjectViewBase : protected Message::View<T> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(T, download)
};

}  // namespace Download
