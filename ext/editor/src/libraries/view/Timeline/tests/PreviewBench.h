#pragma once

// The timeline widget over the program's media chain: files generated for
// the test are added by request as the user adds them, the composition
// providers decode them, and each clip is given the static preview that
// the providers announce for its range (the thumbnail of a video, the
// waveform of a sound). Holds a video with its sound and a tone.

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/TimelineScene.h"
#include "view/Timeline/TimelineWidget.h"

#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Ruler/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/StaticPreview/Object.h>
#include <interface/Types/String.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace TimelineViewTests {

class PreviewBench {
public:
    PreviewBench();
    ~PreviewBench();

    // Adds the fixture's clips at the end; true once they are placed and
    // their files opened.
    bool drop(const std::string& fixture, std::size_t clipsAfter);
    // Waits for the previews of every clip's range and gives each clip its
    // own by a clip change; false when one did not come.
    bool attachPreviews();

    TimelineScene& scene() { return *widget.timelineScene(); }
    TimelineGraphicsView& view() { return *static_cast<TimelineGraphicsView*>(scene().views().front()); }
    TimelineScene::ClipItem* item(const Timeline::Clip* clip) { return scene().clipItem(clip); }

    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Timeline::Controller timelines;
    Ruler::Controller rulers;
    TimelineTests::Requester requester;
    TimelineWidget widget{nullptr};
    const Timeline::Object* timeline = nullptr;
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* sound = nullptr;
    const Timeline::Clip* tone = nullptr;
    // What the providers announced for each clip.
    std::map<const Timeline::Clip*, std::unique_ptr<StaticPreview::Object>> previews;

private:
    std::deque<Types::String> paths;
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> videoOutput;
    ProviderTests::Consumer<Media::Audio, Korvel::Proc::IStreamAudio> audioOutput;
};

}  // namespace TimelineViewTests
