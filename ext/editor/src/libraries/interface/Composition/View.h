#pragma once

#include <interface/Composition/CompositionView.h>
#include <interface/Composition/MarkerView.h>
#include <interface/Composition/RangeView.h>
#include <interface/Media/View.h>

#include <map>
#include <set>

namespace Composition {

// Follows whole compositions. Every composition that the view follows (by
// owning it, by following all of them, or by compositionObserve) brings its
// markers, ranges, output videos and output audios into the matching view
// base, which follows them without a message; a child that leaves the
// composition, or every child when the view stops following it, is
// forgotten again unless the view owns it. The parent maps name the
// composition that last brought each child in.
//
// On top of the bases' hooks it tells when a composition's designated
// marker, range, main video or main audio was replaced, or itself changed:
// markerChanged(composition) and its three twins, which default to the
// hooks without arguments. markerChanged() and its twins are shared with
// the bases, so they also run after every change of a followed child.
//
// For one change of a composition the designated-object hooks run first,
// then the add or remove hooks of the children that entered or left it:
// markers, ranges, videos, audios, each kind in ascending address order.
// A child's add hooks find its parent entry already set. Following a
// composition for the first time, or no longer, runs the designated-object
// hook once for every designated pointer that is set, before the children
// are followed or forgotten. compositionChanged(composition, before, after)
// never runs on this view; nor do the three-argument change hooks of the
// children (markerChanged(marker, before, after) and so on).
//
// GUI thread only.
class View : public CompositionView,
             public MarkerView,
             public RangeView,
             public Media::View<Media::Video>,
             public Media::View<Media::Audio> {
public:
    using CompositionView::changed;
    using MarkerView::changed;
    using RangeView::changed;
    using Media::View<Media::Video>::changed;
    using Media::View<Media::Audio>::changed;
    using MarkerView::markerChanged;
    using RangeView::rangeChanged;
    using Media::View<Media::Video>::videoChanged;
    using Media::View<Media::Audio>::audioChanged;

    // Brings children in and out as the composition's sets changed from
    // `before` to `after`; `composition` is the followed object itself.
    void changed(const Composition::Object* composition, const Composition::Object* before,
                 const Composition::Object* after) override;

    // Run markerChanged(composition) and so on when the child is the
    // designated one of the composition that lists it.
    void changed(const Composition::Marker* marker, const Composition::Marker* before,
                 const Composition::Marker* after) override;
    void changed(const Composition::Range* range, const Composition::Range* before,
                 const Composition::Range* after) override;
    void changed(const Media::Video* video, const Media::Video* before, const Media::Video* after) override;
    void changed(const Media::Audio* audio, const Media::Audio* before, const Media::Audio* after) override;

    // The composition's designated marker (range, main video, main audio)
    // was replaced, or changed itself.
    virtual void markerChanged(const Composition::Object* composition) { markerChanged(); }
    virtual void rangeChanged(const Composition::Object* composition) { rangeChanged(); }
    virtual void videoChanged(const Composition::Object* composition) { videoChanged(); }
    virtual void audioChanged(const Composition::Object* composition) { audioChanged(); }

    void markerChanged() override {}
    void rangeChanged() override {}
    void videoChanged() override {}
    void audioChanged() override {}

protected:
    // Each followed child to the composition that lists it.
    std::map<const Composition::Marker*, const Composition::Object*> markerParents;
    std::map<const Composition::Range*, const Composition::Object*> rangeParents;
    std::map<const Media::Video*, const Composition::Object*> videoParents;
    std::map<const Media::Audio*, const Composition::Object*> audioParents;

private:
    template <class C>
    void followChildren(const Composition::Object* composition, const std::set<const C*>& before,
                        const std::set<const C*>& after, std::map<const C*, const Composition::Object*>& parents);
    // The composition that lists `child` and designates it; null when there
    // is none or the child is just entering or leaving through the diff.
    template <class C>
    const Composition::Object* designating(const std::map<const C*, const Composition::Object*>& parents,
                                           const C* child, const C* Composition::Object::*designated) const;

    // The child whose add or remove hooks the composition diff is running:
    // its start and end are no change of a designated object.
    const void* settling = nullptr;
};

}  // namespace Composition
