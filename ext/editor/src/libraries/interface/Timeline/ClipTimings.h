#pragma once

#include <interface/Timeline/Object.h>

#include <set>
#include <utility>

namespace Timeline {

// Calls visit(clip, timing) for each of `clips` in address order, with the
// clip's timing on the timeline or null where the timeline lacks it. Both
// are in address order: many clips are matched in one walk over the two,
// few by lookups.
template <class Visit>
void forEachTiming(const std::set<const Clip*>& clips, const Object& timeline, Visit&& visit) {
    const auto& held = std::as_const(timeline.clips);
    if (clips.size() * 16 < held.size()) {
        for (const Clip* clip : clips) {
            const auto found = held.find(clip);
            visit(clip, found == held.end() ? nullptr : &found->second);
        }
        return;
    }
    const auto less = held.key_comp();
    auto next = held.begin();
    for (const Clip* clip : clips) {
        while (next != held.end() && less(next->first, clip))
            ++next;
        visit(clip, next != held.end() && next->first == clip ? &next->second : nullptr);
    }
}

}  // namespace Timeline
