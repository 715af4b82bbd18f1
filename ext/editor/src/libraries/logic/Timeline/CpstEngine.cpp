#include "logic/Timeline/CpstEngine.h"

#include "logic/Timeline/SourceProvider.h"
#include "logic/Timeline/TransitionEngine.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

long long doubled(long long value) {
    return static_cast<long long>(std::trunc(double(value) + double(value) + 0.5));
}

}  // namespace

// One rebuild of the composition's ranges from the timeline. Works on
// copies of the timings, never on the timeline.
class Controller::CpstEngine::Builder {
public:
    Builder(CpstEngine& engine, std::set<const Composition::Range*>& used)
        : engine_(engine), timeline_(*engine.timeline_), provider_(engine.provider_),
          composition_(engine.composition_), used_(used) {}

    long long build() {
        provider_.beginBatch();
        engine_.transitions_->flushUnused(&timeline_);
        provider_.flushGeneratedRanges(composition_);
        const long long total = parseTimeline();
        buildTransitions();
        engine_.transitions_->releaseUntouchedCrossfades();
        buildClips();
        buildFreeze();
        buildEmpty();
        provider_.endBatch();
        return total;
    }

private:
    using Gap = std::pair<RangeDesc, Clip::ClipType>;

    int compositionLevel(const Timeline::Clip* clip) const {
        const TrackTypes::TrackType track = timings_.at(clip).track;
        if (track == TrackTypes::LinkedAudio) {
            const auto link = timeline_.links.find(clip);
            if (link != timeline_.links.end()) {
                const auto master = timeline_.clips.find(link->second.master);
                if (master != timeline_.clips.end() && master->second.track == TrackTypes::OverlayVideo)
                    return TrackTypes::SecondAudio;
            }
        }
        return track;
    }

    RangeDesc describe(const Timeline::Clip* clip, long long from, long long to, int zValue) const {
        return {from, to, compositionLevel(clip), zValue};
    }

    const Timeline::Clip* linkedAudioOf(const Timeline::Clip* clip) const {
        const auto found = linkedAudio_.find(clip);
        return found == linkedAudio_.end() ? nullptr : found->second;
    }

    long long parseTimeline() {
        long long total = 0;
        for (const auto& [clip, timing] : timeline_.clips) {
            timings_.emplace_hint(timings_.end(), clip, timing);
            total = std::max(total, timing.timestamp + timing.duration + timing.transitionHalf);
        }
        // Each master's linked audio: the first slave on the linked audio
        // track, in the order of the links.
        for (const auto& [slave, link] : timeline_.links) {
            const auto timing = timings_.find(slave);
            if (timing != timings_.end() && timing->second.track == TrackTypes::LinkedAudio)
                linkedAudio_.emplace(link.master, slave);
        }
        const Timeline::Clip* previousVideo = nullptr;
        const Timeline::Clip* previousAudio = nullptr;
        for (const auto& entry : timeline_.trackTiming(TrackTypes::MainVideo)) {
            const Timeline::Clip* clip = entry.second;
            const Timeline::Clip* audio = linkedAudioOf(clip);
            if (previousVideo)
                successors_[previousVideo] = clip;
            if (previousAudio)
                successors_[previousAudio] = audio;
            previousVideo = previousAudio = nullptr;
            if (!clip->transition || timings_.at(clip).transitionHalf == 0)
                continue;
            successors_[clip] = nullptr;
            previousVideo = clip;
            if (clip->transition->strategy != Transition::OverlapStrategy::Freeze && audio) {
                successors_[audio] = nullptr;
                previousAudio = audio;
            }
        }
        return total;
    }

    void buildTransitions() {
        for (const auto& [a, b] : successors_) {
            const bool enabledA = isEnabledInComposition(a, &timeline_);
            const bool enabledB = b && isEnabledInComposition(b, &timeline_);
            if (!enabledA && !enabledB)
                continue;
            ClipTiming& ta = timings_.at(a);
            const long long h = ta.transitionHalf;
            const Transition::Object* transition = a->transition;
            if (!transition) {
                if (a->type != Clip::Audio)
                    continue;
                transition = engine_.transitions_->audioCrossfade(a);
            }
            const auto strategyOf = [&](const Timeline::Clip* clip, bool enabled) {
                return enabled && !clip->unlimitedDuration ? transition->strategy : Transition::OverlapStrategy::Smart;
            };
            const Transition::OverlapStrategy strategyA = strategyOf(a, enabledA);
            const Transition::OverlapStrategy strategyB = b ? strategyOf(b, enabledB) : Transition::OverlapStrategy::Smart;
            const long long end = ta.timestamp + ta.duration;
            used_.insert(engine_.transitions_->acquireTransitionRange(
                composition_, describe(a, end - h, end + h, ta.trackLevel), transition));

            if (!b) {
                gaps_.push_back({describe(a, end - h, end + h, ta.trackLevel + 1), a->type});
            } else {
                ClipTiming& tb = timings_.at(b);
                switch (strategyB) {
                case Transition::OverlapStrategy::Smart: {
                    const long long l = b->unlimitedDuration ? h : std::min(h, tb.sourcePosition);
                    if (l > 0) {
                        tb.timestamp -= l;
                        tb.sourcePosition -= l;
                        tb.duration += l;
                    }
                    if (l < h)
                        headFreezes_[b] = h - l;
                    break;
                }
                case Transition::OverlapStrategy::Freeze:
                    headFreezes_[b] = h;
                    break;
                case Transition::OverlapStrategy::Stretch: {
                    ClipTiming s = tb;
                    s.timestamp = end - h;
                    s.duration = 2 * h;
                    s.sourcePosition = doubled(tb.sourcePosition);
                    s.sourceDuration = doubled(tb.sourceDuration);
                    stretches_[b].push_back(s);
                    tb.timestamp += h;
                    tb.sourcePosition += h;
                    tb.duration -= h;
                    break;
                }
                }
            }
            switch (strategyA) {
            case Transition::OverlapStrategy::Smart: {
                const long long room =
                    a->unlimitedDuration ? h : std::min(h, ta.sourceDuration - ta.sourcePosition - ta.duration);
                if (room > 0)
                    ta.duration += room;
                if (room < h)
                    tailFreezes_[a] = h - std::max(0LL, room);
                break;
            }
            case Transition::OverlapStrategy::Freeze:
                tailFreezes_[a] = h;
                break;
            case Transition::OverlapStrategy::Stretch: {
                ClipTiming s = ta;
                s.timestamp = end - h;
                s.duration = 2 * h;
                s.sourcePosition = doubled(ta.sourcePosition + ta.duration - h);
                s.sourceDuration = doubled(ta.sourceDuration);
                stretches_[a].push_back(s);
                ta.duration -= h;
                break;
            }
            }
        }
    }

    void buildClips() {
        for (const auto& [clip, t] : timings_) {
            const RangeDesc desc = describe(clip, t.timestamp, t.timestamp + t.duration, t.trackLevel);
            provider_.updateRangeTiming(clip, desc, isEnabledInComposition(clip, &timeline_));
            provider_.updateSourceTiming(clip, t);
            if (clip->previewRange)
                used_.insert(clip->previewRange);
            if (clip->type == Clip::Overlay && t.track == TrackTypes::MainVideo)
                gaps_.push_back({{desc.from, desc.to, TrackTypes::MainVideo, t.trackLevel}, Clip::Video});
        }
        provider_.reconnectPendingClips();
        for (const auto& [clip, segments] : stretches_) {
            for (const ClipTiming& s : segments) {
                const RangeDesc desc = describe(clip, s.timestamp, s.timestamp + s.duration, s.trackLevel);
                if (clip->type == Clip::Video) {
                    if (const auto* source = provider_.videoSourceOf(clip)) {
                        SourceProvider::VideoSource copy = *source;
                        SourceProvider::mapSourceTiming(clip, s, copy);
                        used_.insert(provider_.acquireMediaRange(composition_, desc, copy));
                    }
                } else if (clip->type == Clip::Audio) {
                    if (const auto* source = provider_.audioSourceOf(clip)) {
                        SourceProvider::AudioSource copy = *source;
                        SourceProvider::mapSourceTiming(clip, s, copy);
                        used_.insert(provider_.acquireMediaRange(composition_, desc, copy));
                    }
                }
            }
        }
    }

    void buildFreeze() {
        for (const auto& [clip, len] : headFreezes_) {
            const ClipTiming& t = timings_.at(clip);
            freeze(clip, describe(clip, t.timestamp - len, t.timestamp, t.trackLevel), false);
        }
        for (const auto& [clip, len] : tailFreezes_) {
            const ClipTiming& t = timings_.at(clip);
            const long long end = t.timestamp + t.duration;
            freeze(clip, describe(clip, end, end + len, t.trackLevel), true);
        }
    }

    void freeze(const Timeline::Clip* clip, const RangeDesc& desc, bool tail) {
        const auto* source = clip->type == Clip::Video ? provider_.videoSourceOf(clip) : nullptr;
        if (source && isEnabledInComposition(clip, &timeline_)) {
            SourceProvider::VideoSource copy = *source;
            copy.repeatFirstFrame = true;
            if (tail) {
                // The repeated frame is the clip's last one.
                copy.reversed = !copy.reversed;
                copy.from = source->sourceDuration - source->to;
                copy.to = source->sourceDuration - source->from;
                std::swap(copy.fadeIn, copy.fadeOut);
            }
            used_.insert(provider_.acquireMediaRange(composition_, desc, copy));
        } else if (clip->type == Clip::Audio) {
            gaps_.push_back({desc, Clip::Audio});
        } else if (clip->type == Clip::Video || !tail) {
            gaps_.push_back({desc, Clip::Video});
        }
    }

    void buildEmpty() {
        const Media::Video* video = &timeline_;
        const Media::Audio* audio = &timeline_;
        for (const auto& [desc, type] : gaps_) {
            if (type == Clip::Audio)
                used_.insert(provider_.acquireEmptyMediaRange(composition_, desc, audio));
            else if (type == Clip::Video)
                used_.insert(provider_.acquireEmptyMediaRange(composition_, desc, video));
        }
    }

    CpstEngine& engine_;
    const Timeline::Object& timeline_;
    SourceProvider& provider_;
    const Composition::Object* composition_;
    std::set<const Composition::Range*>& used_;

    std::map<const Timeline::Clip*, ClipTiming> timings_;
    std::map<const Timeline::Clip*, std::vector<ClipTiming>> stretches_;
    std::map<const Timeline::Clip*, const Timeline::Clip*> successors_;
    std::map<const Timeline::Clip*, long long> headFreezes_;
    std::map<const Timeline::Clip*, long long> tailFreezes_;
    std::map<const Timeline::Clip*, const Timeline::Clip*> linkedAudio_;
    std::vector<Gap> gaps_;
};

Controller::CpstEngine::CpstEngine(Controller& controller, const Timeline::Object* timeline, SourceProvider& provider)
    : PubSub::Agent("Timeline::Controller"), controller_(controller), timeline_(timeline), provider_(provider),
      composition_(new Composition::Object), transitions_(std::make_unique<TransitionEngine>(provider)),
      scheduler_(this, &CpstEngine::scheduledUpdate, 0) {
    // The engine owns the timeline's outputs in the model.
    auto* video = const_cast<Media::Video*>(static_cast<const Media::Video*>(timeline));
    auto* audio = const_cast<Media::Audio*>(static_cast<const Media::Audio*>(timeline));
    Message::View<Media::Video>::doAdd(video, true);
    Message::View<Media::Audio>::doAdd(audio, true);
    composition_->videos = {video};
    composition_->video = video;
    composition_->audios = {audio};
    composition_->audio = audio;
    Message::View<Composition::Object>::doAdd(composition_, false);
}

Controller::CpstEngine::~CpstEngine() {
    transitions_.reset();
    if (compositionIsObserved(composition_))
        Message::View<Composition::Object>::doRemove(composition_);
    Message::View<Media::Video>::doRemove(static_cast<const Media::Video*>(timeline_));
    Message::View<Media::Audio>::doRemove(static_cast<const Media::Audio*>(timeline_));
    provider_.forgetComposition(composition_);
    delete composition_;
}

bool Controller::CpstEngine::isEmpty() const {
    return !composition_->range || composition_->range->to == composition_->range->from;
}

const Composition::Object* Controller::CpstEngine::update() {
    std::set<const Composition::Range*> used;
    const long long total = Builder(*this, used).build();
    const Composition::Range* main = composition_->range;
    const bool wasEmpty = isEmpty();
    if (main) {
        used.insert(main);
        if (main->to != total)
            Message::View<Composition::Range>::change(main)->to = total;
    }
    if (compositionIsObserved(composition_) && composition_->ranges != used)
        Message::View<Composition::Object>::change(composition_)->ranges = std::move(used);
    const Composition::Object* linked = wasEmpty ? nullptr : composition_;
    if (wasEmpty != isEmpty() || timeline_->composition != linked)
        controller_.cpstLinkScheduler.schedule();
    return isEmpty() ? nullptr : composition_;
}

void Controller::CpstEngine::schedule() {
    scheduler_.schedule();
}

void Controller::CpstEngine::releaseTransition(const Transition::Object* transition) {
    if (const Composition::Range* range = transitions_->rangeOf(transition))
        transitions_->releaseRange(range);
}

void Controller::CpstEngine::scheduledUpdate() {
    update();
}

}  // namespace Timeline
