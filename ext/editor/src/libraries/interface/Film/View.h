#pragma once

#include <interface/Film/Details/ObjectViewBase.h>

namespace Film {

// The view of the film object: turns each change into the setting callbacks
// expectedDurationChanged, fitToAudioChanged and audioBalanceChanged, in
// this order, for each setting that differs; each gets the value before the
// change and reads the new one from the object. Changes of the binding maps
// alone call none. An arrival reports the settings that differ from a blank
// film, a departure the same again. The most-derived class names the agent.
class View : public Details::ObjectViewBase {
public:
    using Details::ObjectViewBase::filmChanged;

    void filmChanged(const Object* object, const Object* old, const Object* current) override {
        if (old->expectedDuration != current->expectedDuration)
            expectedDurationChanged(object, old->expectedDuration);
        if (old->fitDurationToAudio != current->fitDurationToAudio)
            fitToAudioChanged(object, old->fitDurationToAudio);
        if (old->audioBalance != current->audioBalance)
            audioBalanceChanged(object, old->audioBalance);
    }

    virtual void expectedDurationChanged(const Object* object, long long oldValue) {}
    virtual void fitToAudioChanged(const Object* object, bool oldValue) {}
    virtual void audioBalanceChanged(const Object* object, int oldValue) {}
};

}  // namespace Film
