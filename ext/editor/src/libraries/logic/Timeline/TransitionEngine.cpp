#include "logic/Timeline/TransitionEngine.h"

#include "logic/Timeline/SourceProvider.h"

#include <interface/Composition/Range.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/AudioCrossfade.h>

#include <set>
#include <vector>

namespace Timeline {

TransitionEngine::TransitionEngine(SourceProvider& provider)
    : PubSub::Agent("TimelineController::TransitionEngine"), provider_(provider) {}

TransitionEngine::~TransitionEngine() {
    std::vector<const Composition::Range*> ranges;
    for (const auto& entry : rangeToTransition_)
        ranges.push_back(entry.first);
    for (const Composition::Range* range : ranges)
        releaseRange(range);
}

const Composition::Range* TransitionEngine::acquireTransitionRange(const Composition::Object* composition,
                                                                   const RangeDesc& desc,
                                                                   const Transition::Object* transition) {
    touched_.insert(transition);
    const auto held = transitionToRange_.find(transition);
    if (held != transitionToRange_.end()) {
        provider_.updateRangeTiming(held->second, desc);
        return held->second;
    }
    const Composition::Range* range = provider_.acquireRange(composition, desc);
    rangeToTransition_[range] = transition;
    transitionToRange_[transition] = range;
    addConnection(range, transition);
    return range;
}

void TransitionEngine::flushUnused(const Timeline::Object* timeline) {
    touched_.clear();
    std::set<const Transition::Object*> carried;
    for (const auto& entry : timeline->clips)
        if (entry.first->transition)
            carried.insert(entry.first->transition);
    // Crossfades of clips still on the timeline wait for the rebuild.
    for (const auto& entry : audioCrossfades_)
        if (timeline->clips.count(entry.first))
            carried.insert(entry.second.get());
    std::vector<const Composition::Range*> unused;
    for (const auto& [transition, range] : transitionToRange_)
        if (!carried.count(transition))
            unused.push_back(range);
    for (const Composition::Range* range : unused)
        releaseRange(range);
    for (auto crossfade = audioCrossfades_.begin(); crossfade != audioCrossfades_.end();)
        crossfade = timeline->clips.count(crossfade->first) ? std::next(crossfade) : audioCrossfades_.erase(crossfade);
}

void TransitionEngine::releaseUntouchedCrossfades() {
    std::vector<const Composition::Range*> untouched;
    for (const auto& entry : audioCrossfades_) {
        const auto held = transitionToRange_.find(entry.second.get());
        if (held != transitionToRange_.end() && !touched_.count(entry.second.get()))
            untouched.push_back(held->second);
    }
    for (const Composition::Range* range : untouched)
        releaseRange(range);
}

void TransitionEngine::forgetCrossfade(const Timeline::Clip* clip) {
    const auto crossfade = audioCrossfades_.find(clip);
    if (crossfade == audioCrossfades_.end())
        return;
    if (const Composition::Range* range = rangeOf(crossfade->second.get()))
        releaseRange(range);
    audioCrossfades_.erase(crossfade);
}

void TransitionEngine::releaseRange(const Composition::Range* range) {
    const auto held = rangeToTransition_.find(range);
    if (held != rangeToTransition_.end()) {
        // Unlinked before the source goes: a dropped source alone leaves the
        // link with the other views, which would list the transition after
        // its owner freed it.
        removeConnection(range, held->second);
        removeSource(range);
        transitionToRange_.erase(held->second);
        rangeToTransition_.erase(held);
    }
    provider_.releaseGeneratedRange(range);
}

const Transition::Object* TransitionEngine::audioCrossfade(const Timeline::Clip* clip) {
    auto& crossfade = audioCrossfades_[clip];
    if (!crossfade)
        crossfade = std::make_unique<Transition::AudioCrossfade>();
    return crossfade.get();
}

const Composition::Range* TransitionEngine::rangeOf(const Transition::Object* transition) const {
    const auto held = transitionToRange_.find(transition);
    return held == transitionToRange_.end() ? nullptr : held->second;
}

}  // namespace Timeline
