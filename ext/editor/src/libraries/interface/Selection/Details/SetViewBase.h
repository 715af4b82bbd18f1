#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Selection/Set.h>

namespace Timeline {
class Clip;
}

// Made once, in the interface library.
extern template class Message::View<Selection::Set<Timeline::Clip>>;

namespace Selection::Details {

// The adapter of selection sets; S is the whole set type.
template <class S>
class SetViewBase : protected Message::View<S> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(S, selection)
};

}  // namespace Selection::Details
