// The editing rules of the timeline controller: the pass over a wanted
// state and the handlers of changed, inserted and removed clips.
#include "logic/Timeline/Controller.h"

#include "logic/Timeline/LinkCycles.h"
#include "logic/Timeline/UpdateLevels.h"

#include <interface/Timeline/Clip.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

using TrackedClips = std::vector<std::pair<TrackTypes::TrackType, const Timeline::Clip*>>;

// A link of `wanted` that is new or changed against `current` and would
// close a cycle is not applied: the slave keeps its link of `current`, or
// none when that one would close a cycle too. Links that stayed as they
// were are kept, so of a cycle only what the change brought in is refused.
void refuseCycles(const Timeline::Object& current, Timeline::Object& wanted) {
    std::vector<const Timeline::Clip*> candidates;
    auto before = current.links.begin();
    const auto less = current.links.key_comp();
    for (const auto& [slave, link] : wanted.links) {
        while (before != current.links.end() && less(before->first, slave))
            ++before;
        if (before == current.links.end() || before->first != slave || before->second != link)
            candidates.push_back(slave);
    }
    for (const Timeline::Clip* slave : candidates) {
        if (!Util::closesCycle(wanted, slave, wanted.links.at(slave).master))
            continue;
        const auto kept = current.links.find(slave);
        if (kept != current.links.end() && !Util::closesCycle(wanted, slave, kept->second.master))
            wanted.links.at(slave) = kept->second;
        else
            wanted.links.erase(slave);
    }
}

// Sorts into changed, inserted and removed clips, each with its track (in
// `wanted`, or in `current` for removed ones), walking both clip maps once.
void classify(const Timeline::Object& current, const Timeline::Object& wanted, TrackedClips& changed,
              TrackedClips& inserted, TrackedClips& removed) {
    auto old = current.clips.begin();
    auto now = wanted.clips.begin();
    const auto less = current.clips.key_comp();
    while (old != current.clips.end() || now != wanted.clips.end()) {
        if (now == wanted.clips.end() || (old != current.clips.end() && less(old->first, now->first))) {
            removed.emplace_back(old->second.track, old->first);
            ++old;
        } else if (old == current.clips.end() || less(now->first, old->first)) {
            inserted.emplace_back(now->second.track, now->first);
            ++now;
        } else {
            if (old->second != now->second)
                changed.emplace_back(now->second.track, now->first);
            ++old;
            ++now;
        }
    }
    const auto byTrack = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(changed.begin(), changed.end(), byTrack);
    std::stable_sort(inserted.begin(), inserted.end(), byTrack);
    std::stable_sort(removed.begin(), removed.end(), byTrack);
}

// Hidden and muted marks of tracks that hold no clip go.
void dropEmptyTrackMarks(Timeline::Object& wanted) {
    std::set<TrackTypes::TrackType> empty = wanted.hiddenTracks;
    empty.insert(wanted.mutedTracks.begin(), wanted.mutedTracks.end());
    for (auto it = wanted.clips.begin(); it != wanted.clips.end() && !empty.empty(); ++it)
        empty.erase(it->second.track);
    for (TrackTypes::TrackType track : empty) {
        wanted.hiddenTracks.erase(track);
        wanted.mutedTracks.erase(track);
    }
}

// Takes the clip and every clip linked to it off the timeline.
void eraseWithSlaves(Timeline::Object& wanted, const Timeline::Clip* clip) {
    for (const Timeline::Clip* member : wanted.clipHeap(clip)) {
        wanted.links.erase(member);
        wanted.clips.erase(member);
    }
}

std::vector<const Timeline::Clip*> slavesOf(const Timeline::Object& wanted, const Timeline::Clip* master) {
    std::vector<const Timeline::Clip*> slaves;
    for (const auto& [slave, link] : wanted.links)
        if (link.master == master)
            slaves.push_back(slave);
    return slaves;
}

void mirror(Timeline::ClipTiming& slave, const Timeline::ClipTiming& master) {
    slave = master;
    slave.track = TrackTypes::LinkedAudio;
}

}  // namespace

void Controller::processClipsChanges(const Timeline::Object* current, Timeline::Object* wanted) {
    for (auto link = wanted->links.begin(); link != wanted->links.end();)
        link = wanted->clips.count(link->first) ? std::next(link) : wanted->links.erase(link);
    refuseCycles(*current, *wanted);

    TrackedClips changed, inserted, removed;
    classify(*current, *wanted, changed, inserted, removed);
    // A handler may take clips of a later group off the timeline.
    const auto present = [&](const Timeline::Clip* clip) { return wanted->clips.count(clip) != 0; };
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
    dropEmptyTrackMarks(*wanted);
}

void Controller::updateTiming(Timeline::Object* wanted, const Timeline::Clip* clip) {
    const auto found = wanted->clips.find(clip);
    if (found == wanted->clips.end())
        return;
    Timeline::ClipTiming& t = found->second;
    if (!clip->unlimitedDuration) {
        t.sourcePosition = std::max(0LL, std::min(t.sourcePosition, t.sourceDuration - Clip::MIN_DURATION));
        t.duration = std::min(t.duration, t.sourceDuration - t.sourcePosition);
    }
    // A clip without a source limit is still at least 10 ms long.
    t.duration = std::max(Clip::MIN_DURATION, t.duration);
    if (t.track != TrackTypes::MainVideo && t.track != TrackTypes::LinkedAudio)
        t.transitionHalf = 0;
    t.transitionHalf = std::max(0LL, t.transitionHalf);
}

void Controller::updateDuration(Timeline::Object* wanted, const Timeline::Object* current,
                                const Timeline::Clip* clip) {
    const auto before = current->clips.find(clip);
    const auto after = wanted->clips.find(clip);
    if (before == current->clips.end() || after == wanted->clips.end())
        return;
    const long long a = before->second.sourceDuration;
    const long long b = after->second.sourceDuration;
    if (a == 0 || a == b)
        return;
    const double ratio = double(b) / double(a);
    for (auto& [slave, link] : wanted->links) {
        if (link.master != clip)
            continue;
        const auto was = current->links.find(slave);
        // An offset that the change set itself stays.
        if (was == current->links.end() || was->second.offset != link.offset)
            continue;
        link.offset = static_cast<long long>(std::trunc(double(link.offset) * ratio + 0.5));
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
    for (const Timeline::Clip* slave : slavesOf(*wanted, clip)) {
        const auto timing = wanted->clips.find(slave);
        if (timing == wanted->clips.end() || slave == clip)
            continue;
        const Timeline::ClipTiming& master = wanted->clips.at(clip);
        if (timing->second.track == TrackTypes::LinkedAudio) {
            mirror(timing->second, master);
            continue;
        }
        const long long offset = wanted->links.at(slave).offset;
        // A slave off its master leaves, and its own slaves with it: they
        // mirror it, and no other clip could stand in for it.
        if (offset < 0 || offset >= master.duration)
            eraseWithSlaves(*wanted, slave);
    }
}

void Controller::handleClipInserted(Timeline::Object* wanted, const Timeline::Clip* clip) {
    updateTiming(wanted, clip);
    Timeline::ClipTiming& timing = wanted->clips.at(clip);
    switch (timing.track) {
    case TrackTypes::LinkedAudio: {
        const auto link = wanted->links.find(clip);
        const auto master = link == wanted->links.end() ? wanted->clips.end()
                                                        : wanted->clips.find(link->second.master);
        if (master != wanted->clips.end())
            mirror(timing, master->second);
        updateLayout(wanted, TrackTypes::LinkedAudio);
        return;
    }
    case TrackTypes::MainVideo:
        // Clips at or after the new one's start sort behind it.
        for (auto& [other, t] : wanted->clips)
            if (other != clip && t.track == TrackTypes::MainVideo && t.timestamp >= timing.timestamp)
                ++t.timestamp;
        updateLayout(wanted, TrackTypes::MainVideo);
        return;
    default:
        updateLayout(wanted, timing.track);
        Util::updateLevels(wanted, clip);
        return;
    }
}

void Controller::handleClipRemoved(Timeline::Object* wanted, const Timeline::Clip* clip) {
    eraseWithSlaves(*wanted, clip);
    if (currentTrack(clip) == TrackTypes::MainVideo)
        updateLayout(wanted, TrackTypes::MainVideo);
}

}  // namespace Timeline
