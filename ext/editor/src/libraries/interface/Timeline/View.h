#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Details/ClipViewBase.h>
#include <interface/Timeline/Details/ObjectViewBase.h>
#include <interface/Timeline/Messages.h>

#include <map>

namespace Overlay {
class Preset;
}

namespace Timeline {

// The observer of timelines and their clips, and the sender of the editing
// requests to the owner of a timeline. The most-derived class names the
// agent. Each sending operation publishes one request and returns once the
// owner has handled it.
class View : public Details::ObjectViewBase,
             public Details::ClipViewBase,
             public PubSub::Publisher<FileAddRequest, OverlayAddRequest, SplitRequest, TransitionAddRequest,
                                      ClipAddRequest, FreezeFrameRequest> {
public:
    // Asks for each clip of `splits` to be cut at its offset from the
    // clip's start; sent also when the map is empty.
    void splitClips(const Timeline::Object* timeline, const std::map<const Timeline::Clip*, long long>& splits);

    // Asks for an overlay clip of `preset` at the playhead of the timeline's
    // composition (0 without one), on the titles track when the main video
    // track holds clips, else on the main video track. The preset is the
    // caller's own object and passes to the owner with the request.
    void addOverlayClip(const Timeline::Object* timeline, const Overlay::Preset* preset);
};

}  // namespace Timeline
