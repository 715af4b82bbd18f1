#pragma once

#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Playback/Details/ObjectViewBase.h>

namespace Playback {

// Follows playback objects and their playhead markers, and turns each
// change into hooks for what changed. The most-derived class names the
// agent.
class View : public Details::ObjectViewBase, public Composition::Details::MarkerViewBase {
public:
    // Compares the two states and calls the hooks below; follows the new
    // playhead when "position" changed.
    void playbackChanged(const Object* playback, const Object* previous, const Object* current) override;

    // A change of a followed playhead reaches positionChanged of every
    // followed playback that uses it.
    void markerChanged(const Composition::Marker* marker, const Composition::Marker* previous) override;

    virtual void videoChanged(const Object* playback) {}
    virtual void audioChanged(const Object* playback) {}
    virtual void positionChanged(const Object* playback) {}
    virtual void stateChanged(const Object* playback) {}
    virtual void playbackStarted(const Object* playback) {}
    virtual void playbackStopped(const Object* playback) {}
    virtual void boundingRangeChanged(const Object* playback) {}

    using Composition::Details::MarkerViewBase::markerChanged;
    using Details::ObjectViewBase::playbackChanged;
};

}  // namespace Playback
