// One edit of a timeline, from the change request to the republished
// stream of its composition's video output: the editing rules, the
// synchronous rebuild of the composition's ranges and clip sources, the
// composition controller's pass and the video provider's rebuild, the last
// two called directly instead of waiting for their 10 ms coarse timers.
// Clip streams are stand-ins of the clips' length. Run for timelines of 100
// to 10,000 clips (main video clips with linked audio, one in ten main
// clips with a transition); the edit trims the last main clip by 100 ms
// and back.
#include "CompositionProviderSupport.h"
#include "StandInMedia.h"

#include <logic/Composition/VideoStreamProvider.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Timeline/Controller.h>

#include <interface/Media/BaseController.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Object.h>

#include <engine/effects/SettingsResizer.h>

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using namespace ProviderTests;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;

class Editor : public ::Timeline::View {
public:
    Editor() : PubSub::Agent("Editor") {}
    void add(::Timeline::Object* timeline) { ObjectViewBase::doAdd(timeline, false); }
    void edit(const ::Timeline::Object* timeline, const std::function<void(::Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
};

void BM_TrimToRepublishedStream(benchmark::State& state) {
    const long long count = state.range(0);
    Connection::Synchronizer synchronizer;
    Composition::Controller compositions{Composition::Controller::Providers::None};
    Composition::Controller::VideoStreamProvider provider(compositions);
    Bench::StandInClips clips;
    SlaveOwner<Media::Video, IStreamVideo> slaves;
    Bench::OpenedFile media;
    slaves.know(&media.track);
    ::Timeline::Controller controller;
    Editor editor;
    Consumer<Media::Video, IStreamVideo> consumer;

    auto* timeline = new ::Timeline::Object;
    std::vector<const ::Timeline::Clip*> main;
    const long long mains = count / 2;
    for (long long i = 0; i < mains; ++i) {
        for (auto type : {::Timeline::Clip::Video, ::Timeline::Clip::Audio}) {
            auto* clip = new ::Timeline::Clip;
            clip->type = type;
            clip->file = &media.file;
            clip->sourceDuration = 60000;
            ::Timeline::ClipTiming& timing = timeline->clips[clip];
            timing.track = type == ::Timeline::Clip::Video ? TrackTypes::MainVideo : TrackTypes::LinkedAudio;
            timing.timestamp = i * 3000;
            timing.sourcePosition = 1000;
            timing.duration = 3000;
            timing.sourceDuration = 60000;
            if (type == ::Timeline::Clip::Video) {
                main.push_back(clip);
                if (i % 10 == 5 && i + 1 < mains) {
                    clip->transition = new Transition::Object("Fade");
                    timing.transitionHalf = 300;
                }
            } else {
                timeline->links[clip].master = main.back();
                timeline->clips[clip].transitionHalf = timeline->clips.at(main.back()).transitionHalf;
            }
        }
    }
    editor.add(timeline);
    if (!TestSupport::pumpUntil([&] { return timeline->composition != nullptr; })) {
        state.SkipWithError("the timeline got no composition");
        return;
    }
    const VideoObject* stream = consumer.request(timeline->composition->video);
    if (!TestSupport::pumpUntil([&] { return stream->isAvailable; })) {
        state.SkipWithError("the first build never came");
        return;
    }

    const ::Timeline::Clip* last = main.back();
    // The controller's rules number the clips' levels on the first edit, as
    // they did for every clip of a real timeline when it was placed.
    editor.edit(timeline, [&](::Timeline::Object& w) { w.clips.at(last).duration -= 100; });
    compositions.updateDirtyCompositions();
    provider.updateDirty();
    QCoreApplication::processEvents();
    bool odd = true;
    for (auto _ : state) {
        const long long version = stream->version;
        editor.edit(timeline, [&](::Timeline::Object& w) { w.clips.at(last).duration += odd ? 100 : -100; });
        compositions.updateDirtyCompositions();
        provider.updateDirty();
        if (stream->version != version + 1) {
            state.SkipWithError("no republication");
            break;
        }
        odd = !odd;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(timeline->clips.size());
    state.counters["ranges"] = static_cast<double>(timeline->composition->ranges.size());
}
BENCHMARK(BM_TrimToRepublishedStream)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
