#pragma once

#include <interface/Serialize/Declare.h>
#include <interface/Transition/TransitionsPack.h>
#include <relaybus/Object.h>

#include <deque>

namespace Slideshow {

class Slide;
class Audio;

// One slideshow while the wizard builds it: its slides and music tracks in
// order, the timings and the transition style. It lists its slides and
// tracks and owns none of them.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    Object() = default;
    Object(const Object&) = default;
    // Takes both lists over, leaving the source's empty, and copies the rest.
    Object(Object&& other);
    Object& operator=(const Object&) = default;
    // As the move constructor; the target keeps its id.
    Object& operator=(Object&& other);
    ~Object() override = default;

    // Every field, the lists by address.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    // Erase every occurrence of the slide (track), keeping the order of the rest.
    Object& removeSlide(const Slide* slide);
    Object& removeAudio(const Audio* audio);

    std::deque<const Slide*> slides;
    std::deque<const Audio*> audios;
    // Milliseconds, as the rest of the times.
    long long slideDefaultDuration = 4000;
    long long slideMinDuration = 2000;
    long long transitionMaxDuration = 2000;
    // Derived by the slideshow's owner; not archived.
    long long slideshowDuration = 0;
    long long audioTotalDuration = 0;
    Transition::TransitionsPack transitionPack = Transition::NoTransition;
    bool adjustSlidesToBeats = true;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
    void takeOver(Object&& other);
};

}  // namespace Slideshow
