#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Stream/Object.h>

namespace Stream {

// The adapter of the stream objects; S is the whole stream object type.
template <class S>
class ObjectViewBase : protected Message::View<S> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(S, stream)
};

}  // namespace Stream
