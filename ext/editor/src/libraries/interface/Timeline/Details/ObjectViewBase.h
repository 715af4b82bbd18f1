#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Timeline/Object.h>

// Made once, in the interface library.
extern template class Message::View<Timeline::Object>;

namespace Timeline::Details {

class ObjectViewBase : protected Message::View<Timeline::Object> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(Timeline::Object, timeline)

    // An edit chain on the timeline, or on the followed timeline with the
    // lowest address when `timeline` is null.
    Message::View<Timeline::Object>::SetterChain timelineChange(const Timeline::Object* timeline) {
        return change(timeline);
    }
};

}  // namespace Timeline::Details
