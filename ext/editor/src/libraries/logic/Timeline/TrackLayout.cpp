// The editing rules that lay out a track and keep links and slaves in step
// with their masters.
#include "logic/Timeline/Controller.h"

#include "logic/Timeline/LinkCycles.h"

#include <interface/Timeline/Clip.h>

#include <algorithm>
#include <tuple>

namespace Timeline {

namespace {

using Timings = std::map<const Timeline::Clip*, Timeline::ClipTiming>;

// The clips of a track in start order, equal starts in clip order: the
// order of Timeline::Object::trackTiming, without a map.
std::vector<Timings::iterator> trackOrder(Timings& clips, TrackTypes::TrackType track) {
    std::vector<Timings::iterator> order;
    for (auto it = clips.begin(); it != clips.end(); ++it)
        if (it->second.track == track)
            order.push_back(it);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->second.timestamp < b->second.timestamp; });
    return order;
}

}  // namespace

// What a layout looks up again and again, gathered once, when first asked:
// the main video track in start order with its end, and each master's
// slaves. The main video track must not change while it is used, nor the
// links of the masters asked for.
class Controller::LayoutContext {
public:
    struct Slave {
        const Timeline::Clip* master;
        const Timeline::Clip* clip;
        long long offset;
    };
    using MainClip = std::pair<long long, const Timeline::Clip*>;

    explicit LayoutContext(const Timeline::Object& wanted) : wanted_(wanted) {}

    const std::vector<MainClip>& mainTrack() {
        if (!mainKnown_) {
            for (const auto& [clip, timing] : wanted_.clips) {
                if (timing.track != TrackTypes::MainVideo)
                    continue;
                main_.emplace_back(timing.timestamp, clip);
                mainEnd_ = std::max(mainEnd_, timing.timestamp + timing.duration);
            }
            std::stable_sort(main_.begin(), main_.end(),
                             [](const MainClip& a, const MainClip& b) { return a.first < b.first; });
            mainKnown_ = true;
        }
        return main_;
    }

    long long mainEnd() {
        mainTrack();
        return mainEnd_;
    }

    // The master's slaves in slave-address order.
    std::pair<std::vector<Slave>::const_iterator, std::vector<Slave>::const_iterator> slavesOf(
        const Timeline::Clip* master) {
        if (!slavesKnown_) {
            for (const auto& [slave, link] : wanted_.links)
                slaves_.push_back({link.master, slave, link.offset});
            std::stable_sort(slaves_.begin(), slaves_.end(), byMaster);
            slavesKnown_ = true;
        }
        return std::equal_range(slaves_.cbegin(), slaves_.cend(), Slave{master, nullptr, 0}, byMaster);
    }

private:
    static bool byMaster(const Slave& a, const Slave& b) { return std::less<const Timeline::Clip*>()(a.master, b.master); }

    const Timeline::Object& wanted_;
    bool mainKnown_ = false;
    std::vector<MainClip> main_;
    long long mainEnd_ = 0;
    bool slavesKnown_ = false;
    std::vector<Slave> slaves_;
};

void Controller::updateLayout(Timeline::Object* wanted, TrackTypes::TrackType track) {
    LayoutContext context(*wanted);
    updateLayout(*wanted, track, context);
}

void Controller::updateMaster(Timeline::Object* wanted, const Timeline::Clip* clip) {
    LayoutContext context(*wanted);
    updateMaster(*wanted, clip, context);
}

void Controller::alignSlaves(Timeline::Object* wanted, const Timeline::Clip* clip) {
    LayoutContext context(*wanted);
    std::vector<const Timeline::Clip*> chain;
    alignSlaves(*wanted, clip, context, chain);
}

void Controller::updateLayout(Timeline::Object& wanted, TrackTypes::TrackType track, LayoutContext& context) {
    std::vector<const Timeline::Clip*> chain;
    switch (track) {
    case TrackTypes::MainVideo: {
        const std::vector<Timings::iterator> order = trackOrder(wanted.clips, track);
        long long position = 0;
        long long enteringHalf = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Timeline::ClipTiming& t = order[i]->second;
            t.timestamp = position;
            t.trackLevel = static_cast<int>(i);
            // At least 10 ms between the transition that enters the clip and
            // the one that leaves it, and 10 ms of the next clip after it.
            long long room = std::max(0LL, t.duration - enteringHalf - Clip::MIN_DURATION);
            if (i + 1 < order.size())
                room = std::max(0LL, std::min(room, order[i + 1]->second.duration - Clip::MIN_DURATION));
            t.transitionHalf = std::min(t.transitionHalf, room);
            enteringHalf = t.transitionHalf;
            position = t.timestamp + t.duration;
            alignSlaves(wanted, order[i]->first, context, chain);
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
        for (const Timings::iterator& x : trackOrder(wanted.clips, track)) {
            x->second.timestamp = std::max(0LL, std::min(x->second.timestamp, end - Clip::MIN_DURATION));
            updateMaster(wanted, x->first, context);
            if (track == TrackTypes::OverlayVideo)
                alignSlaves(wanted, x->first, context, chain);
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

void Controller::updateMaster(Timeline::Object& wanted, const Timeline::Clip* clip, LayoutContext& context) {
    const auto timing = wanted.clips.find(clip);
    if (timing == wanted.clips.end())
        return;
    switch (timing->second.track) {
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
    const auto& main = context.mainTrack();
    if (main.empty())
        return;
    const long long start = timing->second.timestamp;
    auto under = std::upper_bound(main.begin(), main.end(), start,
                                  [](long long at, const LayoutContext::MainClip& m) { return at < m.first; });
    const LayoutContext::MainClip& master = under == main.begin() ? main.front() : *std::prev(under);
    if (Util::closesCycle(wanted, clip, master.second)) {
        wanted.links.erase(clip);
        return;
    }
    Timeline::Link& link = wanted.links[clip];
    link.master = master.second;
    link.offset = start - master.first;
}

void Controller::alignSlaves(Timeline::Object& wanted, const Timeline::Clip* clip, LayoutContext& context,
                             std::vector<const Timeline::Clip*>& chain) {
    const auto [first, last] = context.slavesOf(clip);
    const auto own = wanted.clips.find(clip);
    if (first == last || own == wanted.clips.end())
        return;
    // Read before any slave is touched.
    const Timeline::ClipTiming master = own->second;
    chain.push_back(clip);
    for (auto slave = first; slave != last; ++slave) {
        const auto timing = wanted.clips.find(slave->clip);
        if (timing == wanted.clips.end())
            continue;
        timing->second.timestamp = master.timestamp + slave->offset;
        if (timing->second.track == TrackTypes::OverlayVideo) {
            // An overlay video carries its own linked audio; a cycle ends here.
            if (std::find(chain.begin(), chain.end(), slave->clip) == chain.end())
                alignSlaves(wanted, slave->clip, context, chain);
        } else if (timing->second.track == TrackTypes::LinkedAudio) {
            timing->second = master;
            timing->second.track = TrackTypes::LinkedAudio;
        }
    }
    chain.pop_back();
}

}  // namespace Timeline
