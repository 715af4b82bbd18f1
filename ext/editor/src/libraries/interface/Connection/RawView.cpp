#include "interface/Connection/RawView.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Connection {

namespace {

using Link = std::pair<const void*, const void*>;

// What differs between two link objects, each kind in ascending order.
struct Difference {
    std::vector<const void*> sourcesAdded;
    std::vector<const void*> sourcesRemoved;
    std::vector<Link> linksAdded;
    std::vector<Link> linksRemoved;

    Difference(const RawObject* now, const RawObject* before) {
        static const RawObject::Links none;
        RawObject::Links::forEachDifference(
            before ? before->src2tgt : none, now ? now->src2tgt : none,
            [this](const void* source, const RawObject::Targets* was, const RawObject::Targets* is) {
                if (!was)
                    sourcesAdded.push_back(source);
                if (!is)
                    sourcesRemoved.push_back(source);
                compare(source, was, is);
            });
    }

private:
    void compare(const void* source, const RawObject::Targets* was, const RawObject::Targets* is) {
        static const RawObject::Targets empty;
        const RawObject::Targets& a = was ? *was : empty;
        const RawObject::Targets& b = is ? *is : empty;
        const std::less<const void*> less;
        auto i = a.begin();
        auto j = b.begin();
        while (i != a.end() || j != b.end()) {
            if (j == b.end() || (i != a.end() && less(*i, *j))) {
                linksRemoved.emplace_back(source, *i++);
            } else if (i == a.end() || less(*j, *i)) {
                linksAdded.emplace_back(source, *j++);
            } else {
                ++i;
                ++j;
            }
        }
    }
};

}  // namespace

void RawView::process(const RawObject* now, const RawObject* before) {
    const Difference difference(now, before);

    // A target's presence changes only where its links changed: its count
    // of linking sources now, less what it gained, is its count before.
    std::vector<const void*> targetsAdded;
    std::vector<const void*> targetsRemoved;
    if (reportsTargets()) {
        // Each target's links gained less those lost, in ascending order.
        std::vector<std::pair<const void*, long>> changes;
        changes.reserve(difference.linksAdded.size() + difference.linksRemoved.size());
        for (const Link& link : difference.linksAdded)
            changes.emplace_back(link.second, 1);
        for (const Link& link : difference.linksRemoved)
            changes.emplace_back(link.second, -1);
        const std::less<const void*> less;
        std::sort(changes.begin(), changes.end(),
                  [less](const auto& a, const auto& b) { return less(a.first, b.first); });
        for (auto next = changes.begin(); next != changes.end();) {
            const void* target = next->first;
            long delta = 0;
            for (; next != changes.end() && next->first == target; ++next)
                delta += next->second;
            // A target that lost as many links as it gained is as present as it was.
            if (delta == 0)
                continue;
            const long present = now ? static_cast<long>(linksTo(*now, target)) : 0;
            const long was = present - delta;
            if (present > 0 && was == 0)
                targetsAdded.push_back(target);
            else if (present == 0 && was > 0)
                targetsRemoved.push_back(target);
        }
    }

    for (const void* source : difference.sourcesAdded)
        sourceAdded(source);
    for (const void* target : targetsAdded)
        targetAdded(target);
    for (const auto& [source, target] : difference.linksAdded)
        connectionAdded(source, target);
    for (const auto& [source, target] : difference.linksRemoved)
        connectionRemoved(source, target);
    for (const void* source : difference.sourcesRemoved)
        sourceRemoved(source);
    for (const void* target : targetsRemoved)
        targetRemoved(target);
}

std::size_t RawView::linksTo(const RawObject& now, const void* target) const {
    std::size_t count = 0;
    for (const auto& entry : now.src2tgt)
        count += entry.second.count(target);
    return count;
}

void RawView::added(const RawObject* object) {
    process(object, nullptr);
}

void RawView::removed(const RawObject* object) {
    process(nullptr, object);
}

void RawView::changed(const RawObject* object, const RawObject* before) {
    process(object, before);
}

}  // namespace Connection
