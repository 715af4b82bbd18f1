#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Composition/Range.h>
#include <interface/Effect/EffectSorter.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>

#include <deque>
#include <memory>

namespace Serialize {
class Trash;
}
namespace Stabilization {
class Object;
}
namespace StaticPreview {
class Object;
}

namespace Timeline {

// Owns one clip of a timeline and the objects that the clip points to
// (transition, overlay, envelopes, rhythm, stabilization, effects); the
// clip's file and timeline are not its. The clip is announced through the
// controller's clip view, which owns it in the model. The clip's name, the
// paths of its stabilization and its preview point at the engine's own
// copies, its preview range at the engine's range, which the source
// provider links to the clip's source and to which the preview made for
// the clip is linked. The controller's preview links route those previews
// to the engine, enlisted from its construction on.
//
// The clip's effects stay fit for it: only effects of the clip's kind, one
// per unique id (the last one), in the catalogue's order, so that every
// reader of the list applies the same effects in the same order.
class Controller::ClipEngine : private Effect::EffectSorter {
public:
    using Effects = std::deque<const Effect::Object*>;

    ClipEngine(Controller& controller, const Timeline::Object* timeline);
    // Removes the clip as its owner (Removed goes out), then deletes it and
    // what it owns.
    ~ClipEngine() override;
    ClipEngine(const ClipEngine&) = delete;
    ClipEngine& operator=(const ClipEngine&) = delete;

    // Takes the clip over: binds it to the engine's timeline, names it, gives
    // it its picture-in-picture effect on the overlay video track (and takes
    // them away elsewhere), settles its effects, announces it (Added goes
    // out) and gives it its source. `timings` holds the clip's timing and
    // links: the clip's range is added where a build would put it, so that
    // the first build need not move it.
    void initClip(const Timeline::Clip* clip, const Timeline::Object& timings);
    // Gives the clip the state of `wanted` and publishes Changed; the parts
    // that the change replaced or dropped, and effects that do not fit the
    // clip, are deleted after that. A change of what the clip plays
    // refreshes its source and rebuilds the composition; a change of its
    // enabled or broken state only rebuilds.
    void changeRequested(Timeline::Clip* current, Timeline::Clip* wanted);

    // A preview made for the clip's range: the clip shows a copy of it
    // (Changed goes out). Nothing before initClip.
    void previewLinked(const StaticPreview::Object* preview);

    const Timeline::Clip* clip() const { return clip_; }

    // Points the clip's name and preview at the engine's copies of them.
    // A replaced copy of the preview goes to `trash`.
    void fixHolders(Timeline::Clip* clip, Serialize::Trash& trash);
    // Points the stabilization's paths at new copies held by the engine.
    void fixHolders(Stabilization::Object* stabilization);
    // filterEffects, removeDuplicates, then the catalogue's order.
    void fixupEffects(Timeline::Clip* clip, Serialize::Trash& trash);
    // Keeps, in order, the effects of the clip's kind: video effects on a
    // video clip, audio effects on an audio clip, none on any other. The
    // others, null entries included, leave the list; the objects go to
    // `trash`.
    static void filterEffects(Effects& effects, Timeline::Clip::ClipType type, Serialize::Trash& trash);
    // Of effects with equal unique ids only the last one stays; the order of
    // the rest does not change.
    static void removeDuplicates(Effects& effects, Serialize::Trash& trash);

private:
    // The paths of the clip's stabilization.
    struct Paths {
        Types::String original;
        Types::String stabilized;
    };

    // The overlay video track gives a video its default picture in picture;
    // every other track takes them away.
    void fitPictureInPicture(Timeline::Clip* clip, TrackTypes::TrackType track, Serialize::Trash& trash);

    Controller& controller_;
    const Timeline::Object* timeline_;
    Timeline::Clip* clip_ = nullptr;
    Types::String name_;
    std::unique_ptr<Paths> paths_;
    Composition::Range range_;
    std::unique_ptr<const StaticPreview::Object> preview_;
};

}  // namespace Timeline
