#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Selection/View.h>
#include <interface/Timeline/Details/ClipViewBase.h>
#include <interface/Timeline/Details/ObjectViewBase.h>
#include <interface/Timeline/Messages.h>

#include <basekit/ProbingTable.h>

#include <map>

namespace Composition {
class Object;
}
namespace Overlay {
class Preset;
}

namespace Timeline {

// The observer of timelines and their clips, and the sender of the editing
// requests to the owner of a timeline. The most-derived class names the
// agent. Each sending operation publishes one request and returns once the
// owner has handled it.
//
// Following a timeline brings its clips and its clip selection set along:
// each clip that joins a followed timeline is followed (unless it already
// is), each that leaves is forgotten (unless the view owns it), and the
// same for the selection set when the timeline's set is replaced. A change
// of the timeline's composition pointer runs compositionChanged.
class View : public Details::ObjectViewBase,
             public Details::ClipViewBase,
             public PubSub::Publisher<FileAddRequest, OverlayAddRequest, SplitRequest, TransitionAddRequest,
                                      ClipAddRequest, FreezeFrameRequest>,
             public Selection::View<Timeline::Clip> {
public:
    using Details::ObjectViewBase::timelineChanged;

    // Asks for each clip of `splits` to be cut at its offset from the
    // clip's start; sent also when the map is empty.
    void splitClips(const Timeline::Object* timeline, const std::map<const Timeline::Clip*, long long>& splits);

    // Asks for an overlay clip of `preset` at the playhead of the timeline's
    // composition (0 without one), on the titles track when the main video
    // track holds clips, else on the main video track. The preset is the
    // caller's own object and passes to the owner with the request.
    void addOverlayClip(const Timeline::Object* timeline, const Overlay::Preset* preset);

    // Follows the clips and the selection set that the timeline gained and
    // forgets those it lost. An override calls this one first.
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                         const Timeline::Object* after) override;

    // The timeline's composition pointer became `composition` (may be null).
    virtual void compositionChanged(const Timeline::Object* timeline, const Composition::Object* composition) {}

    // The followed timeline that brought the clip or the selection set in;
    // null for one that came otherwise.
    const Timeline::Object* timelineOf(const Timeline::Clip* clip) const;
    const Timeline::Object* timelineOf(const Selection::Set<Timeline::Clip>* selection) const;

private:
    void followClip(const Timeline::Object* timeline, const Timeline::Clip* clip);
    void dropClip(const Timeline::Clip* clip);

    // A load brings tens of thousands of clips at once: one array, no node
    // of its own per clip.
    Korvel::ProbingTable<const Timeline::Clip*, const Timeline::Object*, Korvel::AddressKeys<Timeline::Clip>>
        clipTimelines_;
    std::map<const Selection::Set<Timeline::Clip>*, const Timeline::Object*> selectionTimelines_;
};

}  // namespace Timeline
