#pragma once

#include "logic/Timeline/ClipIndex.h"
#include "logic/Timeline/Controller.h"

#include <iterator>
#include <limits>

namespace Timeline {

// What a layout looks up: the index of the wanted state, brought up to date
// when the context is made. The tracks and the links it reads must not
// change while it is used; no clip may leave or join.
class Controller::LayoutContext {
public:
    LayoutContext(Timeline::Object& wanted, Pass* pass)
        : index_(pass && pass->wanted == &wanted ? pass->index : own_) {
        index_.sync(wanted);
    }

    const ClipIndex& index() const { return index_; }

    // The main video clip under `start`: the last that starts at or before
    // it, else the first; null without main video clips.
    const Timeline::Clip* mainUnder(long long start) const {
        const auto begin = index_.trackBegin(TrackTypes::MainVideo);
        if (begin == index_.trackEnd(TrackTypes::MainVideo))
            return nullptr;
        // Past every clip that starts at `start`, whatever its address.
        const auto after = start == std::numeric_limits<long long>::max()
                               ? index_.trackEnd(TrackTypes::MainVideo)
                               : index_.from({TrackTypes::MainVideo, start + 1, nullptr});
        return std::get<2>((after == begin ? begin : std::prev(after))->first);
    }

private:
    ClipIndex own_;
    ClipIndex& index_;
};

}  // namespace Timeline
