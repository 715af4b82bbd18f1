#include "logic/State/Clipboard.h"

#include "logic/State/ClipMemory.h"

#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <algorithm>
#include <set>
#include <vector>

namespace State {

namespace {

using TrackTypes::TrackType;

// The working record of one placement.
struct Context {
    const Timeline::Object& timeline;
    QMap<long long, Timeline::ClipTiming> timings;
    QMap<long long, Clipboard::Link> links;
    long long position = 0;
    long long first = -1;
    long long mainCursor = 0;
    Clipboard::Placement placed;
};

long long placedMainEnd(const Context& context) {
    long long end = 0;
    for (const Timeline::ClipTiming& timing : context.placed.timings)
        if (timing.track == TrackTypes::MainVideo)
            end = std::max(end, timing.timestamp + timing.duration);
    return end;
}

void placeNode(long long id, long long masterId, Context& context) {
    Timeline::ClipTiming timing = context.timings.value(id);
    TrackType track = timing.track;
    long long start = 0;
    const long long base = context.position - context.first;
    const bool mainAudio = track == TrackTypes::None || track == TrackTypes::MainAudio;
    if (track == TrackTypes::MainVideo) {
        start = context.mainCursor;
        context.mainCursor += timing.duration;
    } else if (mainAudio) {
        start = base + timing.timestamp;
    } else if (masterId < 1) {
        const long long mainEnd = std::max(
            context.timeline.trackDuration(context.timeline.trackTiming(TrackTypes::MainVideo)), placedMainEnd(context));
        start = base + timing.timestamp;
        if (start > mainEnd - Timeline::Clip::MIN_DURATION) {
            if ((track == TrackTypes::OverlayVideo || track == TrackTypes::Titles) && mainEnd == 0)
                track = TrackTypes::MainVideo;
            else if (track == TrackTypes::SecondAudio)
                track = TrackTypes::MainAudio;
            else
                start = mainEnd - Timeline::Clip::MIN_DURATION;
        }
    } else {
        const Clipboard::Link link = context.links.value(id);
        start = context.placed.timings.value(masterId).timestamp + link.second;
        context.placed.links[id] = {masterId, link.second};
    }
    timing.track = track;
    timing.timestamp = start;
    context.placed.timings[id] = timing;
}

void placeSubtree(long long id, long long masterId, Context& context) {
    placeNode(id, masterId, context);
    context.timings.remove(id);
    const QMap<long long, Clipboard::Link> links = context.links;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        if (it.value().first != id || !context.timings.contains(it.key()))
            continue;
        placeSubtree(it.key(), id, context);
        context.timings.remove(it.key());
    }
}

}  // namespace

void Clipboard::clear() {
    timings_.clear();
    clips_.clear();
    links_.clear();
    holds_ = ClipHolds();
}

void Clipboard::copy(const Timeline::Object& timeline, ClipMemory& memory) {
    if (!timeline.selection)
        return;
    std::set<const Timeline::Clip*> chosen;
    QMap<long long, Link> links;
    for (const Timeline::Clip* selected : timeline.selection->items) {
        const auto timing = timeline.clips.find(selected);
        if (timing == timeline.clips.end() || timing->second.track == TrackTypes::LinkedAudio)
            continue;
        for (const Timeline::Clip* clip : timeline.clipHeap(selected)) {
            chosen.insert(clip);
            const auto link = timeline.links.find(clip);
            if (link != timeline.links.end() && link->second.master)
                links[memory.idOf(clip)] = {memory.idOf(link->second.master), link->second.offset};
        }
    }
    QMap<long long, Timeline::ClipTiming> timings;
    QMap<long long, Dump> clips;
    for (const Timeline::Clip* clip : chosen) {
        const long long id = memory.idOf(clip);
        Timeline::Clip detached(*clip);
        detached.timeline = nullptr;
        detached.file = nullptr;
        clips[id] = dumpObject(&detached);
        timings[id] = timeline.clips.find(clip)->second;
    }
    // A master that was not copied leaves its followers without a link.
    for (auto it = links.begin(); it != links.end();)
        it = clips.contains(it.value().first) ? std::next(it) : links.erase(it);
    holds_ = ClipHolds(memory, std::vector<long long>(clips.keyBegin(), clips.keyEnd()));
    timings_ = std::move(timings);
    clips_ = std::move(clips);
    links_ = std::move(links);
}

Clipboard::Placement Clipboard::place(const Timeline::Object& timeline, long long position) const {
    Context context{timeline, timings_, links_, 0, -1, 0, {}};
    const bool hasMain = std::any_of(timings_.cbegin(), timings_.cend(), [](const Timeline::ClipTiming& timing) {
        return timing.track == TrackTypes::MainVideo;
    });
    if (hasMain) {
        const std::set<const Timeline::Clip*> covering = timeline.clipsAt(TrackTypes::MainVideo, position);
        if (covering.size() == 2) {
            long long later = 0;
            for (const Timeline::Clip* clip : covering)
                later = std::max(later, timeline.clips.find(clip)->second.timestamp);
            position = later;
            context.placed.moved = true;
        }
    }
    context.position = position;
    context.mainCursor = position;
    context.placed.position = position;
    std::vector<long long> order(timings_.keyBegin(), timings_.keyEnd());
    std::stable_sort(order.begin(), order.end(), [&](long long a, long long b) {
        const Timeline::ClipTiming& ta = timings_.find(a).value();
        const Timeline::ClipTiming& tb = timings_.find(b).value();
        return std::make_pair(int(ta.track), ta.timestamp) < std::make_pair(int(tb.track), tb.timestamp);
    });
    if (!order.empty())
        context.first = timings_.value(order.front()).timestamp;
    for (long long id : order)
        if (context.timings.contains(id))
            placeSubtree(id, -1, context);
    context.placed.mainEnd = placedMainEnd(context);
    return context.placed;
}

}  // namespace State
