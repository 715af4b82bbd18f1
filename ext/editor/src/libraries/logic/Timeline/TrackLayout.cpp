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
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

using Placement = ClipIndex::Placement;

constexpr long long kEarliest = std::numeric_limits<long long>::min();
constexpr long long kLatest = std::numeric_limits<long long>::max();

// The latest start of a clip inside the main video: 10 ms before its end,
// and not before 0.
long long latestStart(const ClipIndex& index) {
    const long long end = index.mainEnd();
    return end < Clip::MIN_DURATION ? 0 : end - Clip::MIN_DURATION;
}

const Timeline::Clip* clipOf(const Placement& placement) {
    return std::get<2>(placement);
}

// A main video clip's level is its start: levels rise along the track, and
// a cut or an insertion leaves the levels of the clips after it alone.
// Starts past the range of int share its top, one below the largest int,
// so that a level above a clip's stays in range.
int mainLevelAt(long long start) {
    return static_cast<int>(std::clamp(start, 0LL, static_cast<long long>(std::numeric_limits<int>::max()) - 1));
}

// Sets a field of a clip's timing only when it changes: a write takes the
// clip's entries out of sharing with the timeline's other states.
template <class Field>
void assign(Timeline::Object& wanted, const Timeline::Clip* clip, Field Timeline::ClipTiming::*field, Field value) {
    if (std::as_const(wanted).clips.at(clip).*field != value)
        wanted.clips.at(clip).*field = value;
}

using Clips = decltype(Timeline::Object::clips);
using Links = decltype(Timeline::Object::links);

// The main video clips that differ between the two states, each at its
// place in both: the first and the last of them.
std::optional<std::pair<Placement, Placement>> mainTrackChanges(const Clips& before, const Clips& after) {
    std::optional<std::pair<Placement, Placement>> span;
    const auto widen = [&span](const Placement& placement) {
        if (!span)
            span.emplace(placement, placement);
        span->first = std::min(span->first, placement);
        span->second = std::max(span->second, placement);
    };
    Clips::forEachDifference(before, after, [&](const Timeline::Clip* clip, const auto* was, const auto* now) {
        if (was && was->track == TrackTypes::MainVideo)
            widen({TrackTypes::MainVideo, was->timestamp, clip});
        if (now && now->track == TrackTypes::MainVideo)
            widen({TrackTypes::MainVideo, now->timestamp, clip});
    });
    return span;
}

// The main video clip at the root of a clip's links; null for a clip
// without a link, or on links that leave the timeline or run in a cycle.
// Each clip's answer is kept, so a walk ends where an earlier one passed.
class MainMasters {
public:
    explicit MainMasters(const Timeline::Object& state) : state_(state) {}

    const Timeline::Clip* of(const Timeline::Clip* clip) {
        path_.clear();
        const Timeline::Clip* root = nullptr;
        for (const Timeline::Clip* at = clip;;) {
            // A clip of the walk under way answers "walking": the links
            // came back to it, in a cycle.
            const auto [known, fresh] = answers_.try_emplace(at, walking());
            if (!fresh) {
                if (known->second != walking())
                    root = known->second;
                break;
            }
            path_.push_back(at);
            const auto link = state_.links.find(at);
            if (link == state_.links.end())
                break;
            const auto timing = state_.clips.find(link->second.master);
            if (timing == state_.clips.end())
                break;
            if (timing->second.track == TrackTypes::MainVideo) {
                root = link->second.master;
                break;
            }
            at = link->second.master;
        }
        for (const Timeline::Clip* walked : path_)
            answers_[walked] = root;
        return root;
    }

private:
    // No clip's address.
    static const Timeline::Clip* walking() {
        static const char mark = 0;
        return reinterpret_cast<const Timeline::Clip*>(&mark);
    }

    const Timeline::Object& state_;
    std::unordered_map<const Timeline::Clip*, const Timeline::Clip*> answers_;
    std::vector<const Timeline::Clip*> path_;  // kept for the next walk's room
};

// Calls visit(clip) for each clip of `wanted` whose timing or link differs
// from the snapshot's; a clip may come twice.
template <class Visit>
void forEachChange(const Clips& clips, const Links& links, const Timeline::Object& wanted, Visit&& visit) {
    Clips::forEachDifference(clips, wanted.clips, [&](const Timeline::Clip* clip, const auto*, const auto* now) {
        if (now)
            visit(clip);
    });
    Links::forEachDifference(links, wanted.links, [&](const Timeline::Clip* slave, const auto*, const auto*) {
        if (wanted.clips.count(slave))
            visit(slave);
    });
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
        const long long latest = latestStart(index);
        for (const Timeline::Clip* clip : clipsToLayOut(wanted, track, context)) {
            const long long start = state.clips.at(clip).timestamp;
            assign(wanted, clip, &Timeline::ClipTiming::timestamp, std::max(0LL, std::min(start, latest)));
            updateMaster(wanted, clip, context);
            if (track == TrackTypes::OverlayVideo)
                alignSlaves(wanted, clip, context, chain);
        }
        noteLaidOut(wanted, track);
        return;
    }
    default:
        for (const Timeline::Clip* clip : clipsToLayOut(wanted, track, context))
            assign(wanted, clip, &Timeline::ClipTiming::timestamp, std::max(0LL, state.clips.at(clip).timestamp));
        noteLaidOut(wanted, track);
        return;
    }
}

// Gapless from 0, with each transition half fitted between its neighbours.
// Within a pass over a timeline whose main video stood laid out in a known
// state, the walk starts at the clip before the first change since and
// ends after the last one, as soon as a clip already stands where it
// belongs; masters whose slaves changed since align them again.
void Controller::layOutMainVideo(Timeline::Object& wanted, LayoutContext& context) {
    const Timeline::Object& state = wanted;
    const ClipIndex& index = context.index();
    const auto end = index.trackEnd(TrackTypes::MainVideo);
    auto at = index.trackBegin(TrackTypes::MainVideo);
    std::optional<Placement> last;
    long long position = 0;
    long long enteringHalf = 0;
    const Snapshot* laid = laidOutIn(wanted, TrackTypes::MainVideo);
    if (laid) {
        const auto changes = mainTrackChanges(laid->clips, state.clips);
        if (changes) {
            last = changes->second;
            auto first = index.from(changes->first);
            if (first != at) {
                // The clip before keeps its place; its half depends on what follows.
                at = std::prev(first);
                const Timeline::ClipTiming& kept = state.clips.at(clipOf(at->first));
                position = kept.timestamp;
                if (at != index.trackBegin(TrackTypes::MainVideo))
                    enteringHalf = state.clips.at(clipOf(std::prev(at)->first)).transitionHalf;
            }
        } else {
            at = end;
        }
    }
    std::vector<const Timeline::Clip*> chain;
    std::set<const Timeline::Clip*> walked;
    for (; at != end; ++at) {
        const Timeline::Clip* clip = clipOf(at->first);
        const Timeline::ClipTiming& t = state.clips.at(clip);
        // At least 10 ms between the transition that enters the clip and
        // the one that leaves it, and 10 ms of the next clip after it.
        long long room = std::max(0LL, t.duration - enteringHalf - Clip::MIN_DURATION);
        const auto next = std::next(at);
        if (next != end)
            room = std::max(0LL, std::min(room, state.clips.at(clipOf(next->first)).duration - Clip::MIN_DURATION));
        const long long half = std::min(t.transitionHalf, room);
        const int level = mainLevelAt(position);
        const bool placed = t.timestamp == position && t.trackLevel == level && t.transitionHalf == half;
        if (placed && last && *last < at->first)
            break;
        assign(wanted, clip, &Timeline::ClipTiming::timestamp, position);
        assign(wanted, clip, &Timeline::ClipTiming::trackLevel, level);
        assign(wanted, clip, &Timeline::ClipTiming::transitionHalf, half);
        enteringHalf = half;
        position += t.duration;
        alignSlaves(wanted, clip, context, chain);
        if (laid)
            walked.insert(clip);
    }
    if (laid) {
        // Read before any slave moves again.
        std::set<const Timeline::Clip*> masters;
        MainMasters mainMasters(state);
        forEachChange(laid->clips, laid->links, state, [&](const Timeline::Clip* clip) {
            if (const Timeline::Clip* master = mainMasters.of(clip))
                if (!walked.count(master))
                    masters.insert(master);
        });
        for (const Timeline::Clip* master : masters)
            alignSlaves(wanted, master, context, chain);
    }
    noteLaidOut(wanted, TrackTypes::MainVideo);
}

const Controller::Snapshot* Controller::laidOutIn(const Timeline::Object& wanted, TrackTypes::TrackType track) const {
    if (!pass_ || pass_->wanted != &wanted)
        return nullptr;
    const auto found = pass_->baselines.laidOut.find(track);
    return found == pass_->baselines.laidOut.end() ? nullptr : &found->second;
}

void Controller::noteLaidOut(const Timeline::Object& wanted, TrackTypes::TrackType track) {
    if (pass_ && pass_->wanted == &wanted)
        pass_->baselines.laidOut[track] = Snapshot{wanted.clips, wanted.links};
}

std::vector<const Timeline::Clip*> Controller::clipsToLayOut(const Timeline::Object& wanted, TrackTypes::TrackType track,
                                                             const LayoutContext& context) const {
    std::vector<const Timeline::Clip*> clips;
    const ClipIndex& index = context.index();
    const Snapshot* laid = laidOutIn(wanted, track);
    if (!laid) {
        for (auto it = index.trackBegin(track); it != index.trackEnd(track); ++it)
            clips.push_back(clipOf(it->first));
        return clips;
    }
    // Main audio lies anywhere from 0 on; the other tracks inside the main video.
    const bool onMain = track != TrackTypes::MainAudio && track != TrackTypes::None;
    if (const auto changes = onMain ? mainTrackChanges(laid->clips, wanted.clips) : std::nullopt) {
        const auto mainBegin = index.trackBegin(TrackTypes::MainVideo);
        const auto mainEnd = index.trackEnd(TrackTypes::MainVideo);
        // A start before the first change keeps the main clip under it,
        // unless no main clip that stayed starts before it.
        long long from = std::get<1>(changes->first);
        if (mainBegin == mainEnd || std::get<1>(mainBegin->first) >= from)
            from = kEarliest;
        // A start past the first main clip that stayed after the last change
        // keeps the clip under it too.
        auto after = index.from(changes->second);
        while (after != mainEnd && !(changes->second < after->first))
            ++after;
        const long long to = after == mainEnd ? kLatest : std::get<1>(after->first);
        for (auto it = index.from({track, from, nullptr}); it != index.trackEnd(track); ++it) {
            if (std::get<1>(it->first) > to)
                break;
            clips.push_back(clipOf(it->first));
        }
        // Past the end of the main video.
        const long long latest = latestStart(index);
        if (latest < kLatest)
            for (auto it = index.from({track, latest + 1, nullptr}); it != index.trackEnd(track); ++it)
                clips.push_back(clipOf(it->first));
    }
    const auto onTrack = [&](const Timeline::Clip* clip) {
        const auto found = wanted.clips.find(clip);
        return found != wanted.clips.end() && found->second.track == track;
    };
    forEachChange(laid->clips, laid->links, wanted, [&](const Timeline::Clip* clip) {
        if (onTrack(clip))
            clips.push_back(clip);
        // An overlay aligns its slaves.
        const auto link = wanted.links.find(clip);
        if (track == TrackTypes::OverlayVideo && link != wanted.links.end() && onTrack(link->second.master))
            clips.push_back(link->second.master);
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
