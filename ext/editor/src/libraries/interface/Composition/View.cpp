#include "interface/Composition/View.h"

#include "interface/Serialize/ScopedValue.h"

#include <functional>
#include <utility>
#include <vector>

namespace Composition {

template <class C>
void View::followChildren(const Composition::Object* composition, const std::set<const C*>& before,
                          const std::set<const C*>& after, std::map<const C*, const Composition::Object*>& parents) {
    using Base = Message::View<C>;
    // The children that entered (true) or left, in pointer order; both sets
    // are sorted, so one merge finds them without a pass over a copy.
    std::vector<std::pair<const C*, bool>> moves;
    const std::less<const C*> less;
    auto was = before.begin();
    auto now = after.begin();
    while (was != before.end() || now != after.end()) {
        if (now == after.end() || (was != before.end() && less(*was, *now))) {
            moves.emplace_back(*was++, false);
        } else if (was == before.end() || less(*now, *was)) {
            moves.emplace_back(*now++, true);
        } else {
            ++was;
            ++now;
        }
    }
    for (const auto& [child, entered] : moves) {
        if (!child)
            continue;
        Serialize::ScopedValue<const void*> quiet(settling, child);
        if (entered) {
            parents[child] = composition;
            if (!Base::objects.count(child))
                Base::observe(child);
        } else {
            const auto entry = Base::objects.find(child);
            if (entry == Base::objects.end() || !entry->second)
                Base::forget(child);
            parents.erase(child);
        }
    }
}

template <class C>
const Composition::Object* View::designating(const std::map<const C*, const Composition::Object*>& parents,
                                             const C* child, const C* Composition::Object::*designated) const {
    if (child == settling)
        return nullptr;
    const auto entry = parents.find(child);
    if (entry == parents.end() || !entry->second || entry->second->*designated != child)
        return nullptr;
    return entry->second;
}

void View::changed(const Composition::Object* composition, const Composition::Object* before,
                   const Composition::Object* after) {
    if (before->marker != after->marker)
        markerChanged(composition);
    if (before->range != after->range)
        rangeChanged(composition);
    if (before->video != after->video)
        videoChanged(composition);
    if (before->audio != after->audio)
        audioChanged(composition);
    followChildren(composition, before->markers, after->markers, markerParents);
    followChildren(composition, before->ranges, after->ranges, rangeParents);
    followChildren(composition, before->videos, after->videos, videoParents);
    followChildren(composition, before->audios, after->audios, audioParents);
}

void View::changed(const Composition::Marker* marker, const Composition::Marker*, const Composition::Marker*) {
    if (const Composition::Object* composition = designating(markerParents, marker, &Composition::Object::marker))
        markerChanged(composition);
}

void View::changed(const Composition::Range* range, const Composition::Range*, const Composition::Range*) {
    if (const Composition::Object* composition = designating(rangeParents, range, &Composition::Object::range))
        rangeChanged(composition);
}

void View::changed(const Media::Video* video, const Media::Video*, const Media::Video*) {
    if (const Composition::Object* composition = designating(videoParents, video, &Composition::Object::video))
        videoChanged(composition);
}

void View::changed(const Media::Audio* audio, const Media::Audio*, const Media::Audio*) {
    if (const Composition::Object* composition = designating(audioParents, audio, &Composition::Object::audio))
        audioChanged(composition);
}

}  // namespace Composition
