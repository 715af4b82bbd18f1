#include "logic/Timeline/CompositionRecord.h"

#include <interface/Timeline/Link.h>

#include <algorithm>
#include <iterator>

namespace Timeline {

bool CompositionRecord::allowsScope(const Object& timeline) const {
    return valid_ && !clips_.empty() && !timeline.clips.empty() && timeline.hiddenTracks == hiddenTracks_ && timeline.mutedTracks == mutedTracks_;
}

std::set<const Clip*> CompositionRecord::scope(const Object& timeline, const ClipIndex& index) {
    std::set<const Clip*> changed;
    changed.swap(touched_);
    Clips::forEachDifference(clips_, timeline.clips,
                             [&](const Clip* clip, const ClipTiming*, const ClipTiming*) { changed.insert(clip); });
    Links::forEachDifference(links_, timeline.links, [&](const Clip* slave, const Link* was, const Link* now) {
        changed.insert(slave);
        if (was)
            changed.insert(was->master);
        if (now)
            changed.insert(now->master);
    });
    std::set<const Clip*> scope;
    widen(changed, clips_, links_, scope);
    catchUp(timeline, index);
    widen(changed, clips_, links_, scope);
    return scope;
}

void CompositionRecord::reset(const Object& timeline, const ClipIndex& index) {
    pieces.clear();
    ends.clear();
    used.clear();
    touched_.clear();
    catchUp(timeline, index);
}

void CompositionRecord::catchUp(const Object& timeline, const ClipIndex& index) {
    index_ = index;
    index_.sync(timeline);
    clips_ = timeline.clips;
    links_ = timeline.links;
    hiddenTracks_ = timeline.hiddenTracks;
    mutedTracks_ = timeline.mutedTracks;
}

void CompositionRecord::widen(const std::set<const Clip*>& changed, const Clips& clips, const Links& links,
                              std::set<const Clip*>& scope) const {
    const auto mainStart = [&clips](const Clip* clip) -> const ClipTiming* {
        const auto timing = clips.find(clip);
        return timing != clips.end() && timing->second.track == TrackTypes::MainVideo ? &timing->second : nullptr;
    };
    const auto withSlaves = [&](const Clip* clip) {
        scope.insert(clip);
        for (const ClipIndex::Slave& slave : index_.slavesOf(clip))
            scope.insert(slave.clip);
    };
    for (const Clip* clip : changed) {
        withSlaves(clip);
        std::vector<const Clip*> mains{clip};
        const auto link = links.find(clip);
        if (link != links.end() && link->second.master) {
            withSlaves(link->second.master);
            mains.push_back(link->second.master);
        }
        for (const Clip* main : mains) {
            const ClipTiming* timing = mainStart(main);
            if (!timing)
                continue;
            const auto [previous, next] = mainNeighbours(main, timing->timestamp);
            if (previous)
                withSlaves(previous);
            if (next)
                withSlaves(next);
        }
    }
}

std::pair<const Clip*, const Clip*> CompositionRecord::mainNeighbours(const Clip* clip, long long start) const {
    const auto at = index_.from({TrackTypes::MainVideo, start, clip});
    const auto end = index_.trackEnd(TrackTypes::MainVideo);
    const Clip* previous = at != index_.trackBegin(TrackTypes::MainVideo) ? std::get<2>(std::prev(at)->first) : nullptr;
    const Clip* next = nullptr;
    if (at != end) {
        const auto after = std::next(at);
        if (after != end)
            next = std::get<2>(after->first);
    }
    return {previous, next};
}

const Clip* CompositionRecord::linkedAudioOf(const Clip* master, const Object& timeline) const {
    for (const ClipIndex::Slave& slave : index_.slavesOf(master)) {
        const auto timing = timeline.clips.find(slave.clip);
        if (timing != timeline.clips.end() && timing->second.track == TrackTypes::LinkedAudio)
            return slave.clip;
    }
    return nullptr;
}

long long CompositionRecord::total() const {
    return ends.empty() ? 0 : std::max(0LL, *ends.rbegin());
}

}  // namespace Timeline
