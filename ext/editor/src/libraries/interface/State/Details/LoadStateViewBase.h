#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/State/LoadState.h>

namespace Timeline {
class Object;
}

// Made once, in the interface library.
extern template class Message::View<State::LoadState<Timeline::Object>>;

namespace State::Details {

// The adapter of the project load states of timelines of type U.
template <class U>
class LoadStateViewBase : protected Message::View<State::LoadState<U>> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(State::LoadState<U>, loadState)
};

}  // namespace State::Details
