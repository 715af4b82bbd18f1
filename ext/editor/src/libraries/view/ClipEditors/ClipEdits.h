#pragma once

#include <interface/Timeline/View.h>

#include <functional>
#include <set>
#include <string>

namespace Effect {
class Object;
}

// The clip editors' writer: each edit is one change request of a clip or a
// timeline to its owner, the timeline controller, which applies it under
// the editing rules and records it for undo. The effects a request hands
// over pass to the clip's owner.
class ClipEdits : public Timeline::View {
public:
    using Match = std::function<bool(const Effect::Object&)>;
    using Make = std::function<const Effect::Object*()>;

    explicit ClipEdits(std::string agent);

    void editClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit);
    void editTimeline(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit);

    // The first effect of the clip, in its order, that `match` takes; null
    // for a null clip or when none does.
    static const Effect::Object* findEffect(const Timeline::Clip* clip, const Match& match);
    // Takes the effects `match` takes off every clip and appends what `make`
    // gives (nothing when it gives null): one change per clip, none for a
    // clip that would stay as it is.
    void replaceEffects(const std::set<const Timeline::Clip*>& clips, const Match& match, const Make& make);
    void removeEffects(const std::set<const Timeline::Clip*>& clips, const Match& match);
};
