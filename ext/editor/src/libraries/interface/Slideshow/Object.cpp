#include "interface/Slideshow/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Slideshow/Audio.h"
#include "interface/Slideshow/Slide.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Slideshow {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"slides"} & slides & Name{"audios"} & audios;
    archive & Name{"slideDefaultDuration"} & slideDefaultDuration & Name{"slideMinDuration"} & slideMinDuration;
    archive & Name{"transitionMaxDuration"} & transitionMaxDuration & Name{"transitionPack"} & transitionPack;
    archive & Name{"adjustSlidesToBeats"} & adjustSlidesToBeats;
}

SERIALIZE_DEFINE(Object, "Slideshow::Object")

Object::Object(Object&& other) : Serialize::ISerializable(other), PubSub::Object(other) {
    takeOver(std::move(other));
}

Object& Object::operator=(Object&& other) {
    if (this != &other)
        takeOver(std::move(other));
    return *this;
}

void Object::takeOver(Object&& other) {
    slides = std::exchange(other.slides, {});
    audios = std::exchange(other.audios, {});
    slideDefaultDuration = other.slideDefaultDuration;
    slideMinDuration = other.slideMinDuration;
    transitionMaxDuration = other.transitionMaxDuration;
    slideshowDuration = other.slideshowDuration;
    audioTotalDuration = other.audioTotalDuration;
    transitionPack = other.transitionPack;
    adjustSlidesToBeats = other.adjustSlidesToBeats;
}

bool Object::operator==(const Object& o) const {
    return std::tie(slides, audios, slideDefaultDuration, slideMinDuration, transitionMaxDuration,
                    slideshowDuration, audioTotalDuration, transitionPack, adjustSlidesToBeats) ==
           std::tie(o.slides, o.audios, o.slideDefaultDuration, o.slideMinDuration, o.transitionMaxDuration,
                    o.slideshowDuration, o.audioTotalDuration, o.transitionPack, o.adjustSlidesToBeats);
}

Object& Object::removeSlide(const Slide* slide) {
    slides.erase(std::remove(slides.begin(), slides.end(), slide), slides.end());
    return *this;
}

Object& Object::removeAudio(const Audio* audio) {
    audios.erase(std::remove(audios.begin(), audios.end(), audio), audios.end());
    return *this;
}

}  // namespace Slideshow
