#include "logic/Timeline/CpstEngine.h"

#include "logic/Timeline/CompositionRecord.h"
#include "logic/Timeline/SourceProvider.h"
#include "logic/Timeline/TransitionEngine.h"

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Serialize/Trash.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

long long doubled(long long value) {
    return static_cast<long long>(std::trunc(double(value) + double(value) + 0.5));
}

}  // namespace

// One rebuild of the composition's ranges from the timeline: whole, or of
// the clips in a scope only, whose old pieces it takes back first. Works on
// copies of the timings, never on the timeline. A pair of a clip and its
// successor is worked out whenever either is in the scope, but each side
// only puts ranges in for a clip of the scope.
class Controller::CpstEngine::Builder {
public:
    using Scope = std::set<const Timeline::Clip*>;
    using Piece = CompositionRecord::Piece;

    // `index` is in step with the timeline, or any other index to catch up from.
    Builder(CpstEngine& engine, const Scope* scope, const ClipIndex& index)
        : engine_(engine), timeline_(*engine.timeline_), provider_(engine.provider_),
          composition_(engine.composition_), record_(*engine.record_), scope_(scope), index_(index) {}

    void build() {
        provider_.beginBatch();
        if (!scope_) {
            engine_.transitions_->flushUnused(&timeline_);
            provider_.flushGeneratedRanges(composition_);
            record_.reset(timeline_, index_);
        } else {
            takeBack();
        }
        parseTimeline();
        buildTransitions();
        if (!scope_)
            engine_.transitions_->releaseUntouchedCrossfades();
        buildClips();
        buildFreeze();
        buildEmpty();
        settle();
        provider_.endBatch();
    }

    // Whether the ranges in the composition may differ from the last build's.
    bool rangesChanged() const { return rangesChanged_; }

private:
    struct Gap {
        const Timeline::Clip* owner;
        RangeDesc desc;
        Clip::ClipType type;
    };

    bool inScope(const Timeline::Clip* clip) const { return !scope_ || scope_->count(clip); }

    // The clip's working timing, copied from the timeline on first use.
    ClipTiming& timingOf(const Timeline::Clip* clip) {
        const auto known = timings_.find(clip);
        if (known != timings_.end())
            return known->second;
        return timings_.emplace(clip, timeline_.clips.at(clip)).first->second;
    }

    RangeDesc describe(const Timeline::Clip* clip, long long from, long long to, int zValue) {
        return {from, to, compositionLevelOf(timeline_, clip, timingOf(clip).track), zValue};
    }

    void take(const Timeline::Clip* clip, const Composition::Range* range, bool generated) {
        Piece& piece = pieces_[clip];
        piece.ranges.push_back(range);
        if (generated)
            piece.generated.push_back(range);
    }

    void parseTimeline() {
        if (!scope_) {
            for (const auto& [clip, timing] : timeline_.clips) {
                timings_.emplace_hint(timings_.end(), clip, timing);
                pieces_[clip].end = timing.timestamp + timing.duration + timing.transitionHalf;
            }
            const Timeline::Clip* previous = nullptr;
            for (const auto& entry : timeline_.trackTiming(TrackTypes::MainVideo)) {
                pair(previous, entry.second);
                previous = entry.second;
            }
            pair(previous, nullptr);
            return;
        }
        for (const Timeline::Clip* clip : *scope_) {
            const auto timing = timeline_.clips.find(clip);
            if (timing == timeline_.clips.end())
                continue;
            timings_.emplace(clip, timing->second);
            pieces_[clip].end = timing->second.timestamp + timing->second.duration + timing->second.transitionHalf;
            if (timing->second.track != TrackTypes::MainVideo)
                continue;
            const auto [previous, next] = record_.mainNeighbours(clip, timing->second.timestamp);
            pair(previous, clip);
            pair(clip, next);
        }
    }

    // Two main video clips in a row (the second null after the last): the
    // first's transition makes them, and their linked audios, successors.
    void pair(const Timeline::Clip* clip, const Timeline::Clip* next) {
        if (!clip || !clip->transition || timingOf(clip).transitionHalf == 0)
            return;
        successors_[clip] = next;
        if (next)
            timingOf(next);
        const Timeline::Clip* audio = record_.linkedAudioOf(clip, timeline_);
        if (clip->transition->strategy != Transition::OverlapStrategy::Freeze && audio) {
            const Timeline::Clip* nextAudio = next ? record_.linkedAudioOf(next, timeline_) : nullptr;
            successors_[audio] = nextAudio;
            timingOf(audio);
            if (nextAudio)
                timingOf(nextAudio);
        }
    }

    void buildTransitions() {
        for (const auto& [a, b] : successors_) {
            const bool enabledA = isEnabledInComposition(a, &timeline_);
            const bool enabledB = b && isEnabledInComposition(b, &timeline_);
            if (!enabledA && !enabledB)
                continue;
            ClipTiming& ta = timingOf(a);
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
            if (inScope(a)) {
                take(a, engine_.transitions_->acquireTransitionRange(
                            composition_, describe(a, end - h, end + h, ta.trackLevel), transition), false);
                pieces_[a].transition = transition;
            }

            if (!b) {
                if (inScope(a))
                    gaps_.push_back({a, describe(a, end - h, end + h, ta.trackLevel + 1), a->type});
            } else {
                ClipTiming& tb = timingOf(b);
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
            if (!inScope(clip))
                continue;
            const RangeDesc desc = placementOf(timeline_, clip, t);
            provider_.updateRangeTiming(clip, desc, isEnabledInComposition(clip, &timeline_));
            provider_.updateSourceTiming(clip, t);
            if (clip->previewRange)
                take(clip, clip->previewRange, false);
            if (clip->type == Clip::Overlay && t.track == TrackTypes::MainVideo)
                gaps_.push_back({clip, {desc.from, desc.to, TrackTypes::MainVideo, t.trackLevel}, Clip::Video});
        }
        provider_.reconnectPendingClips();
        for (const auto& [clip, segments] : stretches_) {
            if (!inScope(clip))
                continue;
            for (const ClipTiming& s : segments) {
                const RangeDesc desc = placementOf(timeline_, clip, s);
                if (clip->type == Clip::Video) {
                    if (const auto* source = provider_.videoSourceOf(clip)) {
                        SourceProvider::VideoSource copy = *source;
                        SourceProvider::mapSourceTiming(clip, s, copy);
                        take(clip, provider_.acquireMediaRange(composition_, desc, copy), true);
                    }
                } else if (clip->type == Clip::Audio) {
                    if (const auto* source = provider_.audioSourceOf(clip)) {
                        SourceProvider::AudioSource copy = *source;
                        SourceProvider::mapSourceTiming(clip, s, copy);
                        take(clip, provider_.acquireMediaRange(composition_, desc, copy), true);
                    }
                }
            }
        }
    }

    void buildFreeze() {
        for (const auto& [clip, len] : headFreezes_) {
            if (!inScope(clip))
                continue;
            const ClipTiming& t = timingOf(clip);
            freeze(clip, describe(clip, t.timestamp - len, t.timestamp, t.trackLevel), false);
        }
        for (const auto& [clip, len] : tailFreezes_) {
            if (!inScope(clip))
                continue;
            const ClipTiming& t = timingOf(clip);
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
            take(clip, provider_.acquireMediaRange(composition_, desc, copy), true);
        } else if (clip->type == Clip::Audio) {
            gaps_.push_back({clip, desc, Clip::Audio});
        } else if (clip->type == Clip::Video || !tail) {
            gaps_.push_back({clip, desc, Clip::Video});
        }
    }

    void buildEmpty() {
        const Media::Video* video = &timeline_;
        const Media::Audio* audio = &timeline_;
        for (const Gap& gap : gaps_) {
            if (gap.type == Clip::Audio)
                take(gap.owner, provider_.acquireEmptyMediaRange(composition_, gap.desc, audio), true);
            else if (gap.type == Clip::Video)
                take(gap.owner, provider_.acquireEmptyMediaRange(composition_, gap.desc, video), true);
        }
    }

    // Takes the pieces of the scope's clips out of the record and gives
    // their pooled ranges back.
    void takeBack() {
        for (const Timeline::Clip* clip : *scope_) {
            const auto found = record_.pieces.find(clip);
            if (found == record_.pieces.end())
                continue;
            Piece& piece = taken_[clip] = std::move(found->second);
            record_.pieces.erase(found);
            for (const Composition::Range* range : piece.ranges)
                record_.used.erase(range);
            for (const Composition::Range* range : piece.generated)
                provider_.releaseGeneratedRange(range);
            record_.ends.erase(record_.ends.find(piece.end));
        }
    }

    // Enters the new pieces in the record. A transition range that its
    // clip no longer holds goes back as a whole build lets it go: a
    // crossfade's, or any of a clip that left the timeline.
    void settle() {
        rangesChanged_ = !scope_;
        std::set<const Transition::Object*> held;
        for (auto& [clip, piece] : pieces_) {
            std::sort(piece.ranges.begin(), piece.ranges.end());
            record_.used.insert(piece.ranges.begin(), piece.ranges.end());
            record_.ends.insert(piece.end);
            if (piece.transition)
                held.insert(piece.transition);
        }
        for (auto& [clip, old] : taken_) {
            const auto now = pieces_.find(clip);
            const bool stays = now != pieces_.end();
            if (!stays || now->second.ranges != old.ranges)
                rangesChanged_ = true;
            if (!stays)
                engine_.transitions_->forgetCrossfade(clip);
            if (old.transition && !held.count(old.transition) && (!stays || clip->transition != old.transition)) {
                if (const Composition::Range* range = engine_.transitions_->rangeOf(old.transition))
                    engine_.transitions_->releaseRange(range);
            }
        }
        if (scope_) {
            for (const auto& entry : pieces_)
                if (!taken_.count(entry.first))
                    rangesChanged_ = true;
        }
        for (auto& [clip, piece] : pieces_)
            record_.pieces[clip] = std::move(piece);
    }

    CpstEngine& engine_;
    const Timeline::Object& timeline_;
    SourceProvider& provider_;
    const Composition::Object* composition_;
    CompositionRecord& record_;
    const Scope* scope_;
    const ClipIndex& index_;
    bool rangesChanged_ = false;

    std::map<const Timeline::Clip*, ClipTiming> timings_;
    std::map<const Timeline::Clip*, std::vector<ClipTiming>> stretches_;
    std::map<const Timeline::Clip*, const Timeline::Clip*> successors_;
    std::map<const Timeline::Clip*, long long> headFreezes_;
    std::map<const Timeline::Clip*, long long> tailFreezes_;
    std::vector<Gap> gaps_;
    std::map<const Timeline::Clip*, Piece> pieces_;
    std::map<const Timeline::Clip*, Piece> taken_;
};

Controller::CpstEngine::CpstEngine(Controller& controller, const Timeline::Object* timeline, SourceProvider& provider)
    : PubSub::Agent("Timeline::Controller"), controller_(controller), timeline_(timeline), provider_(provider),
      composition_(new Composition::Object), transitions_(std::make_unique<TransitionEngine>(provider)), record_(std::make_unique<CompositionRecord>()),
      retired_(std::make_unique<Serialize::Trash>()), scheduler_(this, &CpstEngine::scheduledUpdate, 0) {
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
    // The record starts from the controller's index, which shares its entries.
    const ClipIndex& index = controller_.applied(timeline_);
    const bool whole = !record_->allowsScope(*timeline_);
    const std::set<const Timeline::Clip*> scope =
        whole ? std::set<const Timeline::Clip*>() : record_->scope(*timeline_, index);
    Builder builder(*this, whole ? nullptr : &scope, index);
    builder.build();
    record_->validate();
    if (whole)
        retired_->clear();
    std::set<const Composition::Range*>& used = record_->used;
    const long long total = record_->total();
    const Composition::Range* main = composition_->range;
    const bool wasEmpty = isEmpty();
    if (main) {
        used.insert(main);
        if (main->to != total)
            Message::View<Composition::Range>::change(main)->to = total;
    }
    // Ranges the composition took last time, and a scope that gave back
    // the same ranges, leave them as they are.
    const bool settled = !builder.rangesChanged() && published_ && publishedMain_ == main;
    if (compositionIsObserved(composition_)) {
        if (!settled && composition_->ranges != used)
            Message::View<Composition::Object>::change(composition_)->ranges = used;
        published_ = true;
        publishedMain_ = main;
    } else {
        published_ = false;
    }
    const Composition::Object* linked = wasEmpty ? nullptr : composition_;
    if (wasEmpty != isEmpty() || timeline_->composition != linked)
        controller_.cpstLinkScheduler.schedule();
    return isEmpty() ? nullptr : composition_;
}

void Controller::CpstEngine::schedule() {
    record_->invalidate();
    scheduler_.schedule();
}

void Controller::CpstEngine::touch(const Timeline::Clip* clip) {
    record_->touch(clip);
    scheduler_.schedule();
}

void Controller::CpstEngine::releaseTransition(const Transition::Object* transition) {
    record_->invalidate();
    if (const Composition::Range* range = transitions_->rangeOf(transition))
        transitions_->releaseRange(range);
}

void Controller::CpstEngine::scheduledUpdate() {
    record_->invalidate();
    update();
}

}  // namespace Timeline
