// The editing rules of the timeline controller: the pass over a wanted
// state and the handlers of changed, inserted and removed clips.
#include "logic/Timeline/Controller.h"

#include "logic/Timeline/ClipIndex.h"
#include "logic/Timeline/LayoutContext.h"
#include "logic/Timeline/LinkCycles.h"
#include "logic/Timeline/UpdateLevels.h"

#include <interface/Timeline/Clip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

using TrackedClips = std::vector<std::pair<TrackTypes::TrackType, const Timeline::Clip*>>;

// A link of `wanted` that is new or changed against `current` and would
// close a cycle is not applied: the slave keeps its link of `current`, or
// none when that one would close a cycle too. Links that stayed as they
// were are kept, so of a cycle only what the change brought in is refused:
// the link of its first slave in clip order. A refused link never makes a
// new cycle, so the cycles are found once, before any is broken.
void refuseCycles(const Timeline::Object& current, Timeline::Object& wanted) {
    std::vector<const Timeline::Clip*> candidates;
    using Links = decltype(current.links);
    Links::forEachDifference(current.links, wanted.links, [&](const Timeline::Clip* slave, const auto*, const auto* link) {
        if (link)
            candidates.push_back(slave);
    });
    for (const Timeline::Clip* slave : Util::firstOnEachCycle(wanted, candidates)) {
        const auto kept = current.links.find(slave);
        if (kept != current.links.end() && !Util::closesCycle(wanted, slave, kept->second.master))
            wanted.links.at(slave) = kept->second;
        else
            wanted.links.erase(slave);
    }
}

// Sorts into changed, inserted and removed clips, each with its track (in
// `wanted`, or in `current` for removed ones), in clip order within a track.
void classify(const Timeline::Object& current, const Timeline::Object& wanted, TrackedClips& changed,
              TrackedClips& inserted, TrackedClips& removed) {
    using Clips = decltype(current.clips);
    Clips::forEachDifference(current.clips, wanted.clips, [&](const Timeline::Clip* clip, const auto* old,
                                                              const auto* now) {
        if (!now)
            removed.emplace_back(old->track, clip);
        else if (!old)
            inserted.emplace_back(now->track, clip);
        else
            changed.emplace_back(now->track, clip);
    });
    const auto byTrack = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(changed.begin(), changed.end(), byTrack);
    std::stable_sort(inserted.begin(), inserted.end(), byTrack);
    std::stable_sort(removed.begin(), removed.end(), byTrack);
}

// Hidden and muted marks of tracks that hold no clip go.
void dropEmptyTrackMarks(Timeline::Object& wanted) {
    std::set<TrackTypes::TrackType> empty = wanted.hiddenTracks;
    empty.insert(wanted.mutedTracks.begin(), wanted.mutedTracks.end());
    const auto& clips = std::as_const(wanted).clips;
    for (auto it = clips.begin(); it != clips.end() && !empty.empty(); ++it)
        empty.erase(it->second.track);
    for (TrackTypes::TrackType track : empty) {
        wanted.hiddenTracks.erase(track);
        wanted.mutedTracks.erase(track);
    }
}

// Links whose slave left the timeline go. The links of the state before
// all have their clip, so only the links the change touched can be left
// without one.
void dropStrayLinks(const Timeline::Object& current, Timeline::Object& wanted) {
    std::vector<const Timeline::Clip*> strays;
    using Clips = decltype(current.clips);
    Clips::forEachDifference(current.clips, wanted.clips, [&](const Timeline::Clip* clip, const auto*, const auto* now) {
        if (!now && std::as_const(wanted).links.count(clip))
            strays.push_back(clip);
    });
    using Links = decltype(current.links);
    Links::forEachDifference(current.links, wanted.links, [&](const Timeline::Clip* slave, const auto*, const auto* now) {
        if (now && !std::as_const(wanted).clips.count(slave))
            strays.push_back(slave);
    });
    for (const Timeline::Clip* slave : strays)
        wanted.links.erase(slave);
}

void mirror(Timeline::ClipTiming& slave, const Timeline::ClipTiming& master) {
    slave = master;
    slave.track = TrackTypes::LinkedAudio;
}

}  // namespace

void Controller::processClipsChanges(const Timeline::Object* current, Timeline::Object* wanted) {
    const auto index = indexes.find(current);
    const auto known = baselines.find(current);
    Pass pass{current, wanted, index != indexes.end() ? index->second : ClipIndex(),
              known != baselines.end() ? known->second : Baselines()};
    Pass* const outer = std::exchange(pass_, &pass);
    dropStrayLinks(*current, *wanted);
    refuseCycles(*current, *wanted);

    TrackedClips changed, inserted, removed;
    classify(*current, *wanted, changed, inserted, removed);
    // A handler may take clips of a later group off the timeline.
    const auto present = [&](const Timeline::Clip* clip) { return std::as_const(*wanted).clips.count(clip) != 0; };
    for (const auto& [track, clip] : changed)
        if (present(clip))
            updateDuration(wanted, current, clip);
    for (const auto& [track, clip] : changed)
        if (present(clip))
            handleClipMoved(wanted, clip);
    for (const auto& [track, clip] : inserted)
        if (present(clip))
            handleClipInserted(wanted, clip);
    for (const auto& [track, clip] : removed)
        handleClipRemoved(wanted, clip);
    std::set<const Timeline::Clip*> handled;
    for (const TrackedClips* group : {&changed, &inserted})
        for (const auto& [track, clip] : *group)
            handled.insert(clip);
    layOutFollowers(*current, wanted, handled);
    dropEmptyTrackMarks(*wanted);
    pass_ = outer;
    if (indexes.count(current))
        baselines[current] = std::move(pass.baselines);
}

void Controller::layOutFollowers(const Timeline::Object& current, Timeline::Object* wanted,
                                 const std::set<const Timeline::Clip*>& handled) {
    // One clip of each track: a layout and a leveling take the whole track.
    std::map<TrackTypes::TrackType, const Timeline::Clip*> moved;
    using Clips = decltype(current.clips);
    Clips::forEachDifference(current.clips, std::as_const(*wanted).clips,
                             [&](const Timeline::Clip* clip, const auto* old, const auto* now) {
                                 if (old && now && !handled.count(clip) && now->track != TrackTypes::MainVideo &&
                                     now->track != TrackTypes::LinkedAudio)
                                     moved.emplace(now->track, clip);
                             });
    for (const auto& [track, clip] : moved) {
        updateLayout(wanted, track);
        if (std::as_const(*wanted).clips.count(clip))
            updateLevels(*wanted, clip);
    }
}

void Controller::updateTiming(Timeline::Object* wanted, const Timeline::Clip* clip) {
    const auto found = std::as_const(*wanted).clips.find(clip);
    if (found == std::as_const(*wanted).clips.end())
        return;
    Timeline::ClipTiming t = found->second;
    if (!clip->unlimitedDuration) {
        t.sourcePosition = std::max(0LL, std::min(t.sourcePosition, t.sourceDuration - Clip::MIN_DURATION));
        t.duration = std::min(t.duration, t.sourceDuration - t.sourcePosition);
    }
    // A clip without a source limit is still at least 10 ms long.
    t.duration = std::max(Clip::MIN_DURATION, t.duration);
    if (t.track != TrackTypes::MainVideo && t.track != TrackTypes::LinkedAudio)
        t.transitionHalf = 0;
    t.transitionHalf = std::max(0LL, t.transitionHalf);
    // Only a change is written: a write takes the clip's entries out of
    // sharing with the states the rules keep.
    if (t != found->second)
        wanted->clips.at(clip) = t;
}

void Controller::updateDuration(Timeline::Object* wanted, const Timeline::Object* current,
                                const Timeline::Clip* clip) {
    const auto before = current->clips.find(clip);
    const auto after = std::as_const(*wanted).clips.find(clip);
    if (before == current->clips.end() || after == std::as_const(*wanted).clips.end())
        return;
    const long long a = before->second.sourceDuration;
    const long long b = after->second.sourceDuration;
    if (a == 0 || a == b)
        return;
    const double ratio = double(b) / double(a);
    LayoutContext context(*wanted, pass_);
    for (const ClipIndex::Slave& slave : context.index().slavesOf(clip)) {
        const auto was = current->links.find(slave.clip);
        // An offset that the change set itself stays.
        if (was == current->links.end() || was->second.offset != slave.offset)
            continue;
        wanted->links.at(slave.clip).offset = static_cast<long long>(std::trunc(double(slave.offset) * ratio + 0.5));
    }
}

void Controller::handleClipMoved(Timeline::Object* wanted, const Timeline::Clip* clip) {
    updateTiming(wanted, clip);
    const TrackTypes::TrackType from = currentTrack(clip);
    const TrackTypes::TrackType to = wanted->clips.at(clip).track;
    if (from != to) {
        updateLayout(wanted, from);
        updateLayout(wanted, to);
        updateMaster(wanted, clip);
        updateEffects(clip, wanted->clips.at(clip));
    }
    handleClipInserted(wanted, clip);
    if (to != TrackTypes::MainVideo && to != TrackTypes::OverlayVideo)
        return;
    const Timeline::Object& state = *wanted;
    LayoutContext context(*wanted, pass_);
    for (const ClipIndex::Slave& slaveLink : context.index().slavesOf(clip)) {
        const Timeline::Clip* slave = slaveLink.clip;
        const auto timing = state.clips.find(slave);
        if (timing == state.clips.end() || slave == clip)
            continue;
        const Timeline::ClipTiming& master = state.clips.at(clip);
        if (timing->second.track == TrackTypes::LinkedAudio) {
            Timeline::ClipTiming mirrored;
            mirror(mirrored, master);
            if (timing->second != mirrored)
                mirror(wanted->clips.at(slave), master);
            continue;
        }
        const long long offset = state.links.at(slave).offset;
        // A slave off its master leaves, and its own slaves with it: they
        // mirror it, and no other clip could stand in for it.
        if (offset < 0 || offset >= master.duration)
            eraseWithSlaves(*wanted, slave);
    }
}

void Controller::handleClipInserted(Timeline::Object* wanted, const Timeline::Clip* clip) {
    updateTiming(wanted, clip);
    const Timeline::Object& state = *wanted;
    const Timeline::ClipTiming& timing = state.clips.at(clip);
    switch (timing.track) {
    case TrackTypes::LinkedAudio: {
        const auto link = state.links.find(clip);
        const auto master = link == state.links.end() ? state.clips.end() : state.clips.find(link->second.master);
        if (master != state.clips.end()) {
            Timeline::ClipTiming mirrored;
            mirror(mirrored, master->second);
            if (mirrored != timing)
                wanted->clips.at(clip) = mirrored;
        }
        updateLayout(wanted, TrackTypes::LinkedAudio);
        return;
    }
    case TrackTypes::MainVideo:
        sortBehind(*wanted, clip);
        updateLayout(wanted, TrackTypes::MainVideo);
        return;
    default:
        updateLayout(wanted, timing.track);
        updateLevels(*wanted, clip);
        return;
    }
}

void Controller::updateLevels(Timeline::Object& wanted, const Timeline::Clip* clip) {
    const TrackTypes::TrackType track = std::as_const(wanted).clips.at(clip).track;
    if (!Util::hasLevels(track))
        return;
    const auto levelAll = [&](const ClipIndex& index) {
        std::vector<const Timeline::Clip*> members;
        for (auto it = index.trackBegin(track); it != index.trackEnd(track); ++it)
            members.push_back(std::get<2>(it->first));
        Util::updateLevels(&wanted, clip, members);
    };
    if (!pass_ || pass_->wanted != &wanted) {
        levelAll(LayoutContext(wanted, pass_).index());
        return;
    }
    auto& leveled = pass_->baselines.leveled;
    const auto known = leveled.find(track);
    if (known == leveled.end() ||
        !Util::levelsStand(wanted, track, &known->second, LayoutContext(wanted, pass_).index())) {
        levelAll(LayoutContext(wanted, pass_).index());
        // The leveler's own order of equal starts may leave neighbours that
        // a later look, by clip order, finds overlapping.
        if (!Util::levelsStand(wanted, track, nullptr, LayoutContext(wanted, pass_).index())) {
            leveled.erase(track);
            return;
        }
    }
    leveled[track] = std::as_const(wanted).clips;
}

void Controller::eraseWithSlaves(Timeline::Object& wanted, const Timeline::Clip* clip) {
    std::vector<const Timeline::Clip*> heap{clip};
    {
        const LayoutContext context(wanted, pass_);
        std::set<const Timeline::Clip*> listed{clip};
        for (std::size_t next = 0; next < heap.size(); ++next)
            for (const ClipIndex::Slave& slave : context.index().slavesOf(heap[next]))
                if (listed.insert(slave.clip).second)
                    heap.push_back(slave.clip);
    }
    for (const Timeline::Clip* member : heap) {
        wanted.links.erase(member);
        wanted.clips.erase(member);
    }
}

void Controller::sortBehind(Timeline::Object& wanted, const Timeline::Clip* clip) {
    LayoutContext context(wanted, pass_);
    const ClipIndex& index = context.index();
    const Timeline::Object& state = wanted;
    // Moves the clips at or after the start one step later each, as far as
    // they would otherwise meet: the track's order stays.
    long long floor = state.clips.at(clip).timestamp;
    const auto end = index.trackEnd(TrackTypes::MainVideo);
    for (auto it = index.from({TrackTypes::MainVideo, floor, nullptr}); it != end; ++it) {
        const Timeline::Clip* other = std::get<2>(it->first);
        if (other == clip)
            continue;
        const long long start = state.clips.at(other).timestamp;
        if (start > floor)
            break;
        floor += 1;
        wanted.clips.at(other).timestamp = floor;
    }
}

void Controller::handleClipRemoved(Timeline::Object* wanted, const Timeline::Clip* clip) {
    eraseWithSlaves(*wanted, clip);
    if (currentTrack(clip) == TrackTypes::MainVideo)
        updateLayout(wanted, TrackTypes::MainVideo);
}

}  // namespace Timeline
