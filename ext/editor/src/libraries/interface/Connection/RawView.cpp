#include "interface/Connection/RawView.h"

#include <map>
#include <utility>

namespace Connection {

namespace {

enum Presence { InNow = 1, InBefore = 2 };

struct Presences {
    std::map<const void*, int> sources;
    std::map<const void*, int> targets;
    std::map<std::pair<const void*, const void*>, int> links;

    void mark(const RawObject* object, int side) {
        if (!object)
            return;
        for (const auto& [source, targets_] : object->src2tgt) {
            sources[source] |= side;
            for (const void* target : targets_) {
                targets[target] |= side;
                links[{source, target}] |= side;
            }
        }
    }
};

}  // namespace

void RawView::process(const RawObject* now, const RawObject* before) {
    Presences presences;
    presences.mark(now, InNow);
    presences.mark(before, InBefore);

    for (const auto& [source, side] : presences.sources)
        if (side == InNow)
            sourceAdded(source);
    for (const auto& [target, side] : presences.targets)
        if (side == InNow)
            targetAdded(target);
    for (const auto& [link, side] : presences.links)
        if (side == InNow)
            connectionAdded(link.first, link.second);
    for (const auto& [link, side] : presences.links)
        if (side == InBefore)
            connectionRemoved(link.first, link.second);
    for (const auto& [source, side] : presences.sources)
        if (side == InBefore)
            sourceRemoved(source);
    for (const auto& [target, side] : presences.targets)
        if (side == InBefore)
            targetRemoved(target);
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
