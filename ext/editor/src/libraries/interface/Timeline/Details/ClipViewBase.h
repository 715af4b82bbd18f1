#pragma once

#include <interface/Message/ViewAdapter.h>
#include <interface/Timeline/Clip.h>

// Made once, in the interface library.
extern template class Message::View<Timeline::Clip>;

namespace Timeline::Details {

class ClipViewBase : protected Message::View<Timeline::Clip> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(Timeline::Clip, clip)

    // An edit chain on the clip, or on the followed clip with the lowest
    // address when `clip` is null.
    Message::View<Timeline::Clip>::SetterChain clipChange(const Timeline::Clip* clip) {
        return change(clip);
    }
};

}  // namespace Timeline::Details
