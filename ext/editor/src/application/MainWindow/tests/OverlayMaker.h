#pragma once

// Moves a clip onto the overlay track over another, as an editor of the
// model does.

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <utility>

namespace MainWindowTests {

class OverlayMaker : public Timeline::View {
public:
    OverlayMaker() : PubSub::Agent("OverlayMaker") {}
    void overlay(const Timeline::Object* timeline, const Timeline::Clip* clip, const Timeline::Clip* master,
                 long long offset) {
        timelineObserve(timeline);
        {
            auto chain = timelineChange(timeline);
            Timeline::ClipTiming& timing = chain->clips[clip];
            timing.track = TrackTypes::OverlayVideo;
            timing.timestamp = std::as_const(*chain).clips.at(master).timestamp + offset;
            chain->links[clip].master = master;
            chain->links[clip].offset = offset;
        }
        timelineForget(timeline);
    }
};

}  // namespace MainWindowTests
