// One range of a composition moved, from the edit to the republished
// stream of the composition's output: the range change, the controller's
// pass and the provider's rebuild, called directly instead of waiting for
// their 10 ms coarse timers. Run for compositions of 100 to 10,000 clips:
// through the controller's own video provider and engine (gap fillers,
// transitions, blender, frame rate, lockable output) with stand-in clip
// streams; through a test provider with the clip streams placed on a real
// smart map; and without them (the provider's own share: slaves, links,
// position and publication).
#include "CompositionProviderSupport.h"
#include "StandInMedia.h"

#include <logic/Composition/VideoStreamProvider.h>
#include <logic/Connection/Synchronizer.h>

#include <interface/Media/BaseController.h>

#include <engine/effects/SettingsResizer.h>

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <deque>

namespace {

using namespace ProviderTests;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;

// Builds the whole composition in one change and links every range in one.
class BulkTimeline : public Timeline {
public:
    void insertAll(const Composition::Object* composition, const std::deque<Composition::Range>& ranges) {
        auto chain = CompositionView::change(composition);
        for (const Composition::Range& range : ranges)
            chain->ranges.insert(&range);
    }
};

enum class Provider { Program, MappingTest, TestOnly };

// The video providers under measure, registered with the controller; the
// rebuild pass of the one in use runs through rebuild().
struct Providers {
    Providers(Composition::Controller& controller, Provider provider) {
        if (provider == Provider::Program) {
            program = std::make_unique<Composition::Controller::VideoStreamProvider>(controller);
            return;
        }
        test = std::make_unique<TestProvider<Media::Video, IStreamVideo>>(controller);
        test->mapStreams = provider == Provider::MappingTest;
    }
    void rebuild() {
        if (program)
            program->updateDirty();
        else
            test->updateDirty();
    }
    std::unique_ptr<Composition::Controller::VideoStreamProvider> program;
    std::unique_ptr<TestProvider<Media::Video, IStreamVideo>> test;
};

void moveOneRange(benchmark::State& state, Provider provider) {
    const auto count = static_cast<long long>(state.range(0));
    Connection::Synchronizer synchronizer;
    Media::Video clip;
    std::deque<Composition::Range> ranges(count);
    std::deque<Media::Source<Media::Video>> sources(count);
    Composition::Object composition;
    Composition::Controller controller{Composition::Controller::Providers::None};
    Providers providers(controller, provider);
    Bench::StandInClips clips;
    SlaveOwner<Media::Video, IStreamVideo> slaves;
    SourceLinker<Media::Video> linker;
    BulkTimeline timeline;
    Consumer<Media::Video, IStreamVideo> consumer;

    slaves.know(&clip);
    timeline.add(&composition);
    {
        auto chain = linker.change();
        for (long long i = 0; i < count; ++i) {
            ranges[i].from = i * 1000;
            ranges[i].to = i * 1000 + 1000;
            ranges[i].level = 16;
            timeline.own(&ranges[i]);
            sources[i].source = &clip;
            chain->src2tgt[&ranges[i]].insert(&sources[i]);
        }
    }
    timeline.insertAll(&composition, ranges);
    timeline.move(composition.range, 0, count * 1000);
    const VideoObject* stream = consumer.request(composition.video);
    if (!TestSupport::pumpUntil([&] { return stream->isAvailable; })) {
        state.SkipWithError("the first build never came");
        return;
    }

    const Composition::Range* moved = &ranges[count / 2];
    long long shift = 0;
    for (auto _ : state) {
        shift = shift ? 0 : 100;
        const long long version = stream->version;
        timeline.move(moved, moved->from + (shift ? 100 : -100), moved->to + (shift ? 100 : -100));
        controller.updateDirtyCompositions();
        providers.rebuild();
        if (stream->version != version + 1) {
            state.SkipWithError("no republication");
            break;
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["ranges"] = static_cast<double>(count);
}
void BM_MoveOneRangeThroughTheVideoEngine(benchmark::State& state) {
    moveOneRange(state, Provider::Program);
}
BENCHMARK(BM_MoveOneRangeThroughTheVideoEngine)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MoveOneRangeToRepublishedStream(benchmark::State& state) {
    moveOneRange(state, Provider::MappingTest);
}
BENCHMARK(BM_MoveOneRangeToRepublishedStream)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MoveOneRangeProviderOnly(benchmark::State& state) {
    moveOneRange(state, Provider::TestOnly);
}
BENCHMARK(BM_MoveOneRangeProviderOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
