#pragma once

#include <logic/Timeline/RangeDesc.h>

#include <interface/Connection/View.h>

#include <map>
#include <memory>
#include <set>

namespace Composition {
class Object;
class Range;
}  // namespace Composition
namespace Transition {
class AudioCrossfade;
class Object;
}  // namespace Transition

namespace Timeline {

class Clip;
class Object;
class SourceProvider;

// Keeps one composition range per transition object of one timeline, linked
// to the transition, and the crossfades of the timeline's linked audio
// clips. Each timeline has its own engine, so a rebuild of one timeline
// never releases the ranges or crossfades of another. Ranges come from, and
// go back to, the source provider's pool.
class TransitionEngine : public Connection::View<Composition::Range, Transition::Object> {
public:
    explicit TransitionEngine(SourceProvider& provider);
    // Releases every range the engine holds.
    ~TransitionEngine() override;
    TransitionEngine(const TransitionEngine&) = delete;
    TransitionEngine& operator=(const TransitionEngine&) = delete;

    // The transition's range placed at `desc`; it keeps its range across
    // rebuilds while it stays on a clip.
    const Composition::Range* acquireTransitionRange(const Composition::Object* composition, const RangeDesc& desc,
                                                     const Transition::Object* transition);
    // Releases the ranges of transitions that no clip of the timeline
    // carries, and forgets crossfades of clips that left it.
    void flushUnused(const Timeline::Object* timeline);
    // Releases the ranges of crossfades that the rebuild since the last
    // flush did not ask for. A crossfade keeps its range while its clip
    // needs one, as a transition does.
    void releaseUntouchedCrossfades();
    // Releases the range of the clip's crossfade and forgets the crossfade,
    // for a clip that left the timeline.
    void forgetCrossfade(const Timeline::Clip* clip);
    // Unlinks the range from its transition and returns it to the pool.
    void releaseRange(const Composition::Range* range);
    // The clip's crossfade, made on first use (smart strategy).
    const Transition::Object* audioCrossfade(const Timeline::Clip* clip);
    // The range of a transition; null when it has none.
    const Composition::Range* rangeOf(const Transition::Object* transition) const;

private:
    SourceProvider& provider_;
    std::map<const Timeline::Clip*, std::unique_ptr<Transition::AudioCrossfade>> audioCrossfades_;
    std::map<const Composition::Range*, const Transition::Object*> rangeToTransition_;
    std::map<const Transition::Object*, const Composition::Range*> transitionToRange_;
    std::set<const Transition::Object*> touched_;
};

}  // namespace Timeline
