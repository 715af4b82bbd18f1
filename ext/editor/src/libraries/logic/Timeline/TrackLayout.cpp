// The editing rules that lay out a track and keep links and slaves in step
// with their masters.
#include "logic/Timeline/Controller.h"

#include "logic/Timeline/LinkCycles.h"

#include <interface/Timeline/Clip.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace Timeline {

namespace {

using Timings = std::map<const Timeline::Clip*, Timeline::ClipTiming>;
using Placed = std::pair<long long, Timings::iterator>;

// The clips of a track by start, equal starts in clip order: the order of
// Timeline::Object::trackTiming, without a map.
std::vector<Placed> trackOrder(Timings& clips, TrackTypes::TrackType track) {
    std::vector<Placed> order;
    for (auto it = clips.begin(); it != clips.end(); ++it)
        if (it->second.track == track)
            order.emplace_back(it->second.timestamp, it);
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.first < b.first; });
    return order;
}

}  // namespace

// What a layout looks up again and again, gathered once, when first asked:
// the main video track by start with its end, and each master's slaves with
// their timings. The main video track must not change while it is used,
// nor the links of the masters asked for; no clip may leave or join.
class Controller::LayoutContext {
public:
    struct Slave {
        const Timeline::Clip* master;
        Timings::iterator timing;  // the end of the clips when the slave is not on the timeline
        long long offset;
    };
    using Slaves = std::pair<std::vector<Slave>::const_iterator, std::vector<Slave>::const_iterator>;

    explicit LayoutContext(Timeline::Object& wanted) : wanted_(wanted) {}

    const std::vector<Placed>& mainTrack() {
        if (!mainKnown_) {
            main_ = trackOrder(wanted_.clips, TrackTypes::MainVideo);
            for (const Placed& placed : main_)
                mainEnd_ = std::max(mainEnd_, placed.first + placed.second->second.duration);
            mainKnown_ = true;
        }
        return main_;
    }

    long long mainEnd() {
        mainTrack();
        return mainEnd_;
    }

    // The master's slaves in slave-address order.
    Slaves slavesOf(const Timeline::Clip* master) {
        if (!slavesKnown_) {
            // Links and clips are both ordered by clip: one walk finds each
            // slave's timing.
            auto timing = wanted_.clips.begin();
            const auto less = wanted_.clips.key_comp();
            for (const auto& [slave, link] : wanted_.links) {
                while (timing != wanted_.clips.end() && less(timing->first, slave))
                    ++timing;
                const bool found = timing != wanted_.clips.end() && timing->first == slave;
                slaves_.push_back({link.master, found ? timing : wanted_.clips.end(), link.offset});
            }
            std::stable_sort(slaves_.begin(), slaves_.end(), byMaster);
            slavesKnown_ = true;
        }
        return std::equal_range(slaves_.cbegin(), slaves_.cend(), Slave{master, {}, 0}, byMaster);
    }

private:
    static bool byMaster(const Slave& a, const Slave& b) {
        return std::less<const Timeline::Clip*>()(a.master, b.master);
    }

    Timeline::Object& wanted_;
    bool mainKnown_ = false;
    std::vector<Placed> main_;
    long long mainEnd_ = 0;
    bool slavesKnown_ = false;
    std::vector<Slave> slaves_;
};

void Controller::updateLayout(Timeline::Object* wanted, TrackTypes::TrackType track) {
    LayoutContext context(*wanted);
    updateLayout(*wanted, track, context);
}

void Controller::updateMaster(Timeline::Object* wanted, const Timeline::Clip* clip) {
    const auto timing = wanted->clips.find(clip);
    if (timing == wanted->clips.end())
        return;
    LayoutContext context(*wanted);
    updateMaster(*wanted, timing, context);
}

void Controller::alignSlaves(Timeline::Object* wanted, const Timeline::Clip* clip) {
    const auto timing = wanted->clips.find(clip);
    if (timing == wanted->clips.end())
        return;
    LayoutContext context(*wanted);
    std::vector<const Timeline::Clip*> chain;
    alignSlaves(*wanted, timing, context, chain);
}

void Controller::updateLayout(Timeline::Object& wanted, TrackTypes::TrackType track, LayoutContext& context) {
    std::vector<const Timeline::Clip*> chain;
    switch (track) {
    case TrackTypes::MainVideo: {
        const std::vector<Placed> order = trackOrder(wanted.clips, track);
        long long position = 0;
        long long enteringHalf = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Timeline::ClipTiming& t = order[i].second->second;
            t.timestamp = position;
            t.trackLevel = static_cast<int>(i);
            // At least 10 ms between the transition that enters the clip and
            // the one that leaves it, and 10 ms of the next clip after it.
            long long room = std::max(0LL, t.duration - enteringHalf - Clip::MIN_DURATION);
            if (i + 1 < order.size())
                room = std::max(0LL, std::min(room, order[i + 1].second->second.duration - Clip::MIN_DURATION));
            t.transitionHalf = std::min(t.transitionHalf, room);
            enteringHalf = t.transitionHalf;
            position = t.timestamp + t.duration;
            alignSlaves(wanted, order[i].second, context, chain);
        }
        return;
    }
    case TrackTypes::OverlayVideo:
    case TrackTypes::LinkedAudio:
    case TrackTypes::SecondAudio:
    case TrackTypes::Titles: {
        // Nothing to fit into or link to without a main video.
        if (context.mainTrack().empty())
            return;
        const long long end = context.mainEnd();
        for (const Placed& x : trackOrder(wanted.clips, track)) {
            Timeline::ClipTiming& t = x.second->second;
            t.timestamp = std::max(0LL, std::min(t.timestamp, end - Clip::MIN_DURATION));
            updateMaster(wanted, x.second, context);
            if (track == TrackTypes::OverlayVideo)
                alignSlaves(wanted, x.second, context, chain);
        }
        return;
    }
    default:
        for (auto& entry : wanted.clips)
            if (entry.second.track == track)
                entry.second.timestamp = std::max(0LL, entry.second.timestamp);
        return;
    }
}

void Controller::updateMaster(Timeline::Object& wanted, Timings::iterator clip, LayoutContext& context) {
    switch (clip->second.track) {
    case TrackTypes::None:
    case TrackTypes::MainVideo:
    case TrackTypes::MainAudio:
        wanted.links.erase(clip->first);
        return;
    case TrackTypes::LinkedAudio:
        if (wanted.links.count(clip->first))
            return;
        break;
    default:
        break;
    }
    const std::vector<Placed>& main = context.mainTrack();
    if (main.empty())
        return;
    const long long start = clip->second.timestamp;
    const auto under = std::upper_bound(main.begin(), main.end(), start,
                                        [](long long at, const Placed& m) { return at < m.first; });
    const Placed& master = under == main.begin() ? main.front() : *std::prev(under);
    if (Util::closesCycle(wanted, clip->first, master.second->first)) {
        wanted.links.erase(clip->first);
        return;
    }
    Timeline::Link& link = wanted.links[clip->first];
    link.master = master.second->first;
    link.offset = start - master.first;
}

void Controller::alignSlaves(Timeline::Object& wanted, Timings::iterator master, LayoutContext& context,
                             std::vector<const Timeline::Clip*>& chain) {
    const auto [first, last] = context.slavesOf(master->first);
    if (first == last)
        return;
    // Read before any slave is touched.
    const Timeline::ClipTiming own = master->second;
    chain.push_back(master->first);
    for (auto slave = first; slave != last; ++slave) {
        if (slave->timing == wanted.clips.end())
            continue;
        Timeline::ClipTiming& timing = slave->timing->second;
        timing.timestamp = own.timestamp + slave->offset;
        if (timing.track == TrackTypes::OverlayVideo) {
            // An overlay video carries its own linked audio; a cycle ends here.
            if (std::find(chain.begin(), chain.end(), slave->timing->first) == chain.end())
                alignSlaves(wanted, slave->timing, context, chain);
        } else if (timing.track == TrackTypes::LinkedAudio) {
            timing = own;
            timing.track = TrackTypes::LinkedAudio;
        }
    }
    chain.pop_back();
}

}  // namespace Timeline
