#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/State/ExportState.h>

namespace Timeline {
class Object;
}

// Made once, in the interface library.
extern template class Message::View<State::ExportState<Timeline::Object>>;

namespace State::Details {

// The adapter of the export states of timelines of type U.
template <class U>
class ExportStateViewBase : protected Message::View<State::ExportState<U>> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(State::ExportState<U>, exportState)
};

}  // namespace State::Details
