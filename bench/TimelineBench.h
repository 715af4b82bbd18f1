#pragma once

#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <functional>

// What the benchmarks of timeline edits, undo steps and project loads share:
// clips made as the editing rules leave them, and an editor that follows
// timelines and their project state.
namespace Bench {

// A new clip of a 60 s source on `track` of `timeline`, linked to `master`
// at `offset` when there is one.
inline Timeline::Clip* newClip(Timeline::Clip::ClipType type, Timeline::Object& timeline, TrackTypes::TrackType track,
                               long long start, long long duration, const Timeline::Clip* master = nullptr,
                               long long offset = 0) {
    auto* clip = new Timeline::Clip;
    clip->type = type;
    clip->sourceDuration = 60000;
    Timeline::ClipTiming& timing = timeline.clips[clip];
    timing.track = track;
    timing.timestamp = start;
    timing.duration = duration;
    timing.sourceDuration = 60000;
    if (master) {
        timeline.links[clip].master = master;
        timeline.links[clip].offset = offset;
    }
    return clip;
}

// Adds timelines, follows their project states and edits them as a view does.
class Editor : public Timeline::View, public State::View<Timeline::Object> {
public:
    Editor() : PubSub::Agent("Editor") {}
    void add(Timeline::Object* timeline) { Timeline::Details::ObjectViewBase::doAdd(timeline, false); }
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
    void editClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
        auto chain = Message::View<Timeline::Clip>::change(clip);
        edit(*chain);
    }
};

}  // namespace Bench
