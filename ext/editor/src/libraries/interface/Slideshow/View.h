#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Slideshow/Details/AudioViewBase.h>
#include <interface/Slideshow/Details/ObjectViewBase.h>
#include <interface/Slideshow/Details/SlideViewBase.h>
#include <interface/Slideshow/Messages.h>

#include <map>

namespace Slideshow {

// The view of the slideshow model: follows every slideshow it is given
// together with the slides and tracks that it lists, and turns each change
// of a slideshow into per-setting callbacks. Slides and tracks that a change
// lists anew are followed, those it drops are forgotten unless the view owns
// them; a mere reordering does neither. Each setting callback gets the value
// before the change and reads the new one from the object. The view sends
// the slide and audio add requests routed by its slideshow. The
// most-derived class names the agent.
class View : protected Details::ObjectViewBase,
             protected Details::SlideViewBase,
             protected Details::AudioViewBase,
             public PubSub::Publisher<SlideAddRequest, AudioAddRequest> {
public:
    using Details::ObjectViewBase::slideshowChanged;

    void slideshowChanged(const Object* object, const Object* old, const Object* current) override;

    virtual void slideDefaultDurationChanged(const Object* object, long long oldValue) {}
    virtual void slideMinimumDurationChanged(const Object* object, long long oldValue) {}
    virtual void slideTransitionMaxDurationChanged(const Object* object, long long oldValue) {}
    virtual void slideshowDurationChanged(const Object* object, long long oldValue) {}
    virtual void transitionPackChanged(const Object* object, Transition::TransitionsPack oldValue) {}
    virtual void adjustSlidesToBeatsChanged(const Object* object, bool oldValue) {}

protected:
    // The slideshow that last listed each followed slide and track.
    std::map<const Slide*, const Object*> slide2slideshow;
    std::map<const Audio*, const Object*> audio2slideshow;
};

}  // namespace Slideshow
