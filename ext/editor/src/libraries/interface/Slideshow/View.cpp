#include <interface/Slideshow/View.h>

#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Slide.h>

#include <algorithm>
#include <deque>

namespace Slideshow {

namespace {

// Per pointer: its occurrences in `current` less those in `old`.
template <class E>
std::map<const E*, int> listingBalance(const std::deque<const E*>& old, const std::deque<const E*>& current) {
    std::map<const E*, int> balance;
    for (const E* entry : old)
        --balance[entry];
    for (const E* entry : current)
        ++balance[entry];
    return balance;
}

// Follows what `current` lists more often than `old` and forgets what it no
// longer lists, keeping what `view` owns; in ascending address order.
template <class E, class V>
void follow(V& view, std::map<const E*, const Object*>& owners, const Object* object,
            const std::deque<const E*>& old, const std::deque<const E*>& current,
            bool (V::*isObserved)(const E*) const, bool (V::*isOwned)(const E*) const,
            void (V::*observe)(const E*), void (V::*forget)(const E*)) {
    for (const auto& [entry, count] : listingBalance(old, current)) {
        if (!entry || count == 0)
            continue;
        if (count > 0) {
            owners[entry] = object;
            if (!(view.*isObserved)(entry))
                (view.*observe)(entry);
            continue;
        }
        // A pointer still listed stays followed though it occurs fewer times.
        if (std::find(current.begin(), current.end(), entry) != current.end())
            continue;
        owners.erase(entry);
        // One that the view no longer follows has had its departure already.
        if ((view.*isObserved)(entry) && !(view.*isOwned)(entry))
            (view.*forget)(entry);
    }
}

}  // namespace

void View::slideshowChanged(const Object* object, const Object* old, const Object* current) {
    follow<Slide, Details::SlideViewBase>(*this, slide2slideshow, object, old->slides, current->slides,
                                          &Details::SlideViewBase::slideIsObserved,
                                          &Details::SlideViewBase::slideIsOwned,
                                          &Details::SlideViewBase::slideObserve,
                                          &Details::SlideViewBase::slideForget);
    follow<Audio, Details::AudioViewBase>(*this, audio2slideshow, object, old->audios, current->audios,
                                          &Details::AudioViewBase::audioIsObserved,
                                          &Details::AudioViewBase::audioIsOwned,
                                          &Details::AudioViewBase::audioObserve,
                                          &Details::AudioViewBase::audioForget);
    if (old->slideDefaultDuration != current->slideDefaultDuration)
        slideDefaultDurationChanged(object, old->slideDefaultDuration);
    if (old->slideMinDuration != current->slideMinDuration)
        slideMinimumDurationChanged(object, old->slideMinDuration);
    if (old->transitionMaxDuration != current->transitionMaxDuration)
        slideTransitionMaxDurationChanged(object, old->transitionMaxDuration);
    if (old->slideshowDuration != current->slideshowDuration)
        slideshowDurationChanged(object, old->slideshowDuration);
    if (old->transitionPack != current->transitionPack)
        transitionPackChanged(object, old->transitionPack);
    if (old->adjustSlidesToBeats != current->adjustSlidesToBeats)
        adjustSlidesToBeatsChanged(object, old->adjustSlidesToBeats);
}

}  // namespace Slideshow
