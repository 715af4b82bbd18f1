#include "logic/State/TimelineDiff.h"

#include "logic/State/ClipMemory.h"

#include <interface/Timeline/Object.h>

namespace State {

std::vector<long long> TimelineDiff::clipIds() const {
    std::vector<long long> ids;
    ids.reserve(timings.size() + links.size() * 3);
    for (const TimingChange& change : timings)
        ids.push_back(change.clipId);
    for (const LinkChange& change : links) {
        ids.push_back(change.clipId);
        for (const auto& link : {change.before, change.after})
            if (link && link->masterId != 0)
                ids.push_back(link->masterId);
    }
    return ids;
}

TimelineDiff TimelineDiff::between(const Timeline::Object& before, const Timeline::Object& after,
                                   ClipMemory& memory) {
    using Timings = Types::SharedMap<const Timeline::Clip*, Timeline::ClipTiming>;
    using Links = Types::SharedMap<const Timeline::Clip*, Timeline::Link>;
    TimelineDiff diff;
    // Shared chunks are skipped: the walk costs what the change touched.
    // Counted first, the changes are copied once, not at every growth.
    std::size_t changed = 0;
    Timings::forEachDifference(before.clips, after.clips,
                               [&](const Timeline::Clip*, const Timeline::ClipTiming*,
                                   const Timeline::ClipTiming*) { ++changed; });
    diff.timings.reserve(changed);
    Timings::forEachDifference(before.clips, after.clips,
                               [&](const Timeline::Clip* clip, const Timeline::ClipTiming* was,
                                   const Timeline::ClipTiming* is) {
                                   TimingChange change;
                                   change.clipId = memory.idOf(clip);
                                   if (was)
                                       change.before = *was;
                                   if (is)
                                       change.after = *is;
                                   else
                                       diff.leaving.push_back(clip);
                                   diff.timings.push_back(std::move(change));
                               });
    const auto value = [&](const Timeline::Link* link) -> std::optional<LinkValue> {
        if (!link)
            return std::nullopt;
        return LinkValue{link->master ? memory.idOf(link->master) : 0, link->offset};
    };
    Links::forEachDifference(before.links, after.links,
                             [&](const Timeline::Clip* clip, const Timeline::Link* was, const Timeline::Link* is) {
                                 diff.links.push_back(LinkChange{memory.idOf(clip), value(was), value(is)});
                             });
    return diff;
}

}  // namespace State
