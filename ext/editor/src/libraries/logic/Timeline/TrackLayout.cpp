// The editing rules that lay out a track and keep links and slaves in step
// with their masters.
#include "logic/Timeline/Controller.h"

#include "logic/Timeline/ClipIndex.h"
#include "logic/Timeline/LayoutContext.h"
#include "logic/Timeline/LinkCycles.h"

#include <interface/Timeline/Clip.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace Timeline {

namespace {

using Placement = ClipIndex::Placement;

const Timeline::Clip* clipOf(const Placement& placement) {
    return std::get<2>(placement);
}

// Sets a field of a clip's timing only when it changes: a write takes the
// clip's entries out of sharing with the timeline's other states.
template <class Field>
void assign(Timeline::Object& wanted, const Timeline::Clip* clip, Field Timeline::ClipTiming::*field, Field value) {
    if (std::as_const(wanted).clips.at(clip).*field != value)
        wanted.clips.at(clip).*field = value;
}

// The main video clips that the pass changed, added or took off, each at
// its place now and at its place before: the first and the last of them.
std::optional<std::pair<Placement, Placement>> mainTrackChanges(const Timeline::Object& current,
                                                                const Timeline::Object& wanted) {
    std::optional<std::pair<Placement, Placement>> span;
    const auto widen = [&span](const Placement& placement) {
        if (!span)
            span.emplace(placement, placement);
        span->first = std::min(span->first, placement);
        span->second = std::max(span->second, placement);
    };
    using Clips = decltype(current.clips);
    Clips::forEachDifference(current.clips, wanted.clips, [&](const Timeline::Clip* clip, const auto* was,
                                                              const auto* now) {
        if (was && was->track == TrackTypes::MainVideo)
            widen({TrackTypes::MainVideo, was->timestamp, clip});
        if (now && now->track == TrackTypes::MainVideo)
            widen({TrackTypes::MainVideo, now->timestamp, clip});
    });
    return span;
}

}  // namespace

void Controller::updateLayout(Timeline::Object* wanted, TrackTypes::TrackType track) {
    LayoutContext context(*wanted, pass_);
    updateLayout(*wanted, track, context);
}

void Controller::updateMaster(Timeline::Object* wanted, const Timeline::Clip* clip) {
    if (!std::as_const(*wanted).clips.count(clip))
        return;
    LayoutContext context(*wanted, pass_);
    updateMaster(*wanted, clip, context);
}

void Controller::alignSlaves(Timeline::Object* wanted, const Timeline::Clip* clip) {
    if (!std::as_const(*wanted).clips.count(clip))
        return;
    LayoutContext context(*wanted, pass_);
    std::vector<const Timeline::Clip*> chain;
    alignSlaves(*wanted, clip, context, chain);
}

void Controller::updateLayout(Timeline::Object& wanted, TrackTypes::TrackType track, LayoutContext& context) {
    const Timeline::Object& state = wanted;
    const ClipIndex& index = context.index();
    std::vector<const Timeline::Clip*> chain;
    switch (track) {
    case TrackTypes::MainVideo:
        layOutMainVideo(wanted, context);
        return;
    case TrackTypes::OverlayVideo:
    case TrackTypes::LinkedAudio:
    case TrackTypes::SecondAudio:
    case TrackTypes::Titles: {
        // Nothing to fit into or link to without a main video.
        if (!index.onMainVideo())
            return;
        const long long end = index.mainEnd();
        for (const Timeline::Clip* clip : clipsToLayOut(wanted, track, context)) {
            const long long start = state.clips.at(clip).timestamp;
            assign(wanted, clip, &Timeline::ClipTiming::timestamp,
                   std::max(0LL, std::min(start, end - Clip::MIN_DURATION)));
            updateMaster(wanted, clip, context);
            if (track == TrackTypes::OverlayVideo)
                alignSlaves(wanted, clip, context, chain);
        }
        if (pass_ && pass_->wanted == &wanted)
            pass_->laidOut.insert(track);
        return;
    }
    default:
        for (auto it = index.trackBegin(track); it != index.trackEnd(track); ++it) {
            const Timeline::Clip* clip = clipOf(it->first);
            assign(wanted, clip, &Timeline::ClipTiming::timestamp, std::max(0LL, state.clips.at(clip).timestamp));
        }
        return;
    }
}

// Gapless from 0, with each transition half fitted between its neighbours.
// Within a pass over a timeline whose main video was laid out before, the
// walk starts at the clip before the first change and ends after the last
// one, as soon as a clip already stands where it belongs.
void Controller::layOutMainVideo(Timeline::Object& wanted, LayoutContext& context) {
    const Timeline::Object& state = wanted;
    const ClipIndex& index = context.index();
    const auto end = index.trackEnd(TrackTypes::MainVideo);
    auto at = index.trackBegin(TrackTypes::MainVideo);
    std::optional<Placement> last;
    long long position = 0;
    long long enteringHalf = 0;
    int level = 0;
    const bool inPass = pass_ && pass_->wanted == &wanted;
    if (inPass && pass_->laidOut.count(TrackTypes::MainVideo)) {
        const auto changes = mainTrackChanges(*pass_->current, wanted);
        if (!changes)
            return;
        last = changes->second;
        auto first = index.from(changes->first);
        if (first != at) {
            // The clip before keeps its place; its half depends on what follows.
            at = std::prev(first);
            const Timeline::ClipTiming& kept = state.clips.at(clipOf(at->first));
            position = kept.timestamp;
            level = kept.trackLevel;
            if (at != index.trackBegin(TrackTypes::MainVideo))
                enteringHalf = state.clips.at(clipOf(std::prev(at)->first)).transitionHalf;
        }
    }
    std::vector<const Timeline::Clip*> chain;
    for (; at != end; ++at, ++level) {
        const Timeline::Clip* clip = clipOf(at->first);
        const Timeline::ClipTiming& t = state.clips.at(clip);
        // At least 10 ms between the transition that enters the clip and
        // the one that leaves it, and 10 ms of the next clip after it.
        long long room = std::max(0LL, t.duration - enteringHalf - Clip::MIN_DURATION);
        const auto next = std::next(at);
        if (next != end)
            room = std::max(0LL, std::min(room, state.clips.at(clipOf(next->first)).duration - Clip::MIN_DURATION));
        const long long half = std::min(t.transitionHalf, room);
        const bool placed = t.timestamp == position && t.trackLevel == level && t.transitionHalf == half;
        if (placed && last && *last < at->first)
            break;
        assign(wanted, clip, &Timeline::ClipTiming::timestamp, position);
        assign(wanted, clip, &Timeline::ClipTiming::trackLevel, level);
        assign(wanted, clip, &Timeline::ClipTiming::transitionHalf, half);
        enteringHalf = half;
        position += t.duration;
        alignSlaves(wanted, clip, context, chain);
    }
    if (!inPass)
        return;
    // The other tracks were laid out against the main video track as it was.
    if (mainTrackChanges(*pass_->current, wanted))
        pass_->laidOut.clear();
    pass_->laidOut.insert(TrackTypes::MainVideo);
}

std::vector<const Timeline::Clip*> Controller::clipsToLayOut(const Timeline::Object& wanted, TrackTypes::TrackType track,
                                                             const LayoutContext& context) const {
    std::vector<const Timeline::Clip*> clips;
    const ClipIndex& index = context.index();
    if (!pass_ || pass_->wanted != &wanted || !pass_->laidOut.count(track) ||
        mainTrackChanges(*pass_->current, wanted)) {
        for (auto it = index.trackBegin(track); it != index.trackEnd(track); ++it)
            clips.push_back(clipOf(it->first));
        return clips;
    }
    const Timeline::Object& current = *pass_->current;
    using Clips = decltype(current.clips);
    Clips::forEachDifference(current.clips, wanted.clips, [&](const Timeline::Clip* clip, const auto*, const auto* now) {
        if (now && now->track == track)
            clips.push_back(clip);
    });
    using Links = decltype(current.links);
    Links::forEachDifference(current.links, wanted.links, [&](const Timeline::Clip* slave, const auto*, const auto*) {
        const auto found = wanted.clips.find(slave);
        if (found != wanted.clips.end() && found->second.track == track)
            clips.push_back(slave);
    });
    // In the track's order, each once.
    const auto placed = [&](const Timeline::Clip* clip) {
        const Timeline::ClipTiming& timing = wanted.clips.at(clip);
        return Placement{timing.track, timing.timestamp, clip};
    };
    std::sort(clips.begin(), clips.end(), [&](auto* a, auto* b) { return placed(a) < placed(b); });
    clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
    return clips;
}

void Controller::updateMaster(Timeline::Object& wanted, const Timeline::Clip* clip, LayoutContext& context) {
    const Timeline::ClipTiming& timing = std::as_const(wanted).clips.at(clip);
    switch (timing.track) {
    case TrackTypes::None:
    case TrackTypes::MainVideo:
    case TrackTypes::MainAudio:
        wanted.links.erase(clip);
        return;
    case TrackTypes::LinkedAudio:
        if (wanted.links.count(clip))
            return;
        break;
    default:
        break;
    }
    const Timeline::Clip* master = context.mainUnder(timing.timestamp);
    if (!master)
        return;
    if (Util::closesCycle(wanted, clip, master)) {
        wanted.links.erase(clip);
        return;
    }
    Timeline::Link link;
    link.master = master;
    link.offset = timing.timestamp - std::as_const(wanted).clips.at(master).timestamp;
    const auto held = std::as_const(wanted).links.find(clip);
    if (held == std::as_const(wanted).links.end() || held->second != link)
        wanted.links[clip] = link;
}

void Controller::alignSlaves(Timeline::Object& wanted, const Timeline::Clip* master, LayoutContext& context,
                             std::vector<const Timeline::Clip*>& chain) {
    const std::vector<ClipIndex::Slave> slaves = context.index().slavesOf(master);
    if (slaves.empty())
        return;
    const Timeline::Object& state = wanted;
    // Read before any slave is touched.
    const Timeline::ClipTiming own = state.clips.at(master);
    chain.push_back(master);
    for (const ClipIndex::Slave& slave : slaves) {
        const auto found = state.clips.find(slave.clip);
        if (found == state.clips.end())
            continue;
        const TrackTypes::TrackType track = found->second.track;
        if (track == TrackTypes::LinkedAudio) {
            Timeline::ClipTiming mirrored = own;
            mirrored.track = TrackTypes::LinkedAudio;
            if (found->second != mirrored)
                wanted.clips.at(slave.clip) = mirrored;
            continue;
        }
        assign(wanted, slave.clip, &Timeline::ClipTiming::timestamp, own.timestamp + slave.offset);
        // An overlay video carries its own linked audio; a cycle ends here.
        if (track == TrackTypes::OverlayVideo && std::find(chain.begin(), chain.end(), slave.clip) == chain.end())
            alignSlaves(wanted, slave.clip, context, chain);
    }
    chain.pop_back();
}

}  // namespace Timeline
