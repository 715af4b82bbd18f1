#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/State/Object.h>

namespace Timeline {
class Object;
}

// Made once, in the interface library.
extern template class Message::View<State::Object<Timeline::Object>>;

namespace State::Details {

// The adapter of the project states of timelines of type U.
template <class U>
class ObjectViewBase : protected Message::View<State::Object<U>> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(State::Object<U>, state)
};

}  // namespace State::Details
