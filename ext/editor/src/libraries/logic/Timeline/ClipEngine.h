#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Composition/Range.h>
#include <interface/Types/String.h>

namespace Timeline {

// Owns one clip of a timeline and the objects that the clip points to
// (transition, overlay, envelopes, rhythm, stabilization, effects); the
// clip's file and timeline are not its. The clip is announced through the
// controller's clip view, which owns it in the model. The clip's name
// points at the engine's own copy, its preview range at the engine's range,
// which the source provider links to the clip's source.
class Controller::ClipEngine {
public:
    ClipEngine(Controller& controller, const Timeline::Object* timeline);
    // Removes the clip as its owner (Removed goes out), then deletes it and
    // what it owns.
    ~ClipEngine();
    ClipEngine(const ClipEngine&) = delete;
    ClipEngine& operator=(const ClipEngine&) = delete;

    // Takes the clip over: binds it to the engine's timeline, keeps a copy
    // of its name, announces it (Added goes out) and gives it its source.
    void initClip(const Timeline::Clip* clip, const Timeline::ClipTiming& timing);
    // Gives the clip the state of `wanted` and publishes Changed; the parts
    // that the change replaced or dropped are deleted after that. A change
    // of what the clip plays refreshes its source and rebuilds the
    // composition; a change of its enabled or broken state only rebuilds.
    void changeRequested(Timeline::Clip* current, Timeline::Clip* wanted);

    const Timeline::Clip* clip() const { return clip_; }

private:
    // Points the clip's name at the engine's copy of it.
    void holdName(Timeline::Clip* clip);

    Controller& controller_;
    const Timeline::Object* timeline_;
    Timeline::Clip* clip_ = nullptr;
    Types::String name_;
    Composition::Range range_;
};

}  // namespace Timeline
