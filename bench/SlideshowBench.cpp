// The slideshow wizard's hot paths over the real media, task and timeline
// controllers. The build: 200 opened photos with a 60 s music track, a
// transition style and pan and zoom, written into an empty project
// timeline, up to the timeline's composition spanning the slideshow (its
// rebuild included). The previews: slide previews of 12-megapixel JPEGs,
// each made from a new stream, reported as previews per second.
#include "SlideshowTestSupport.h"

#include <logic/Slideshow/SlideshowBuilder.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Media/File.h>
#include <interface/Types/Image.h>

#include <MediaFixtures.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace SlideshowTests;

// Counts the previews linked to one video.
class PreviewCount : public Connection::View<Media::Video, Types::Image> {
public:
    explicit PreviewCount(const Media::Video* video) : PubSub::Agent("PreviewCount") { addSource(video); }
    void connectionAdded(const Media::Video*, const Types::Image*) override { ++count; }
    using Connection::View<Media::Video, Types::Image>::connectionAdded;
    int count = 0;
};

void BM_BuildTwoHundredPhotos(benchmark::State& state) {
    Stack stack;
    Client client;
    std::vector<std::string> photos;
    for (int i = 0; i < 200; ++i)
        photos.push_back(photo(1280 + i % 10, 720, i % 2 ? "navy" : "olive"));
    client.addSlides(photos);
    client.addAudios({silence(60000)});
    if (!TestSupport::pumpUntil([&] {
            return client.object()->slides.size() == 200 && client.object()->audios.size() == 1 && client.settled();
        })) {
        state.SkipWithError("the photos did not open");
        return;
    }
    client.edit([](Slideshow::Object& copy) {
        copy.transitionPack = Transition::Random;
        copy.adjustSlidesToBeats = false;
    });
    for (auto _ : state) {
        state.PauseTiming();
        stack.requester.edit(stack.timeline(), [](Timeline::Object& copy) {
            copy.clips.clear();
            copy.links.clear();
        });
        TestSupport::settle();
        SlideshowBuilder builder(stack.timeline());
        state.ResumeTiming();
        builder.build(client.object());
        const long long total = builder.totalDuration();
        TestSupport::pumpUntil([&] {
            const Composition::Object* composition = stack.timeline()->composition;
            return composition && composition->range && composition->range->to >= total;
        });
    }
    state.counters["clips"] = static_cast<double>(stack.timeline()->clips.size());
}
BENCHMARK(BM_BuildTwoHundredPhotos)->Unit(benchmark::kMillisecond)->Iterations(5);

// Previews of eight 12-megapixel JPEGs asked for at once, each from a new
// stream: the kept frames are forgotten and the lent streams given back
// between the rounds, outside the timing.
void BM_PreviewsOfTwelveMegapixelJpegs(benchmark::State& state) {
    constexpr int count = 8;
    Stack stack;
    const std::string jpeg = Korvel::Test::ReadBytes(Korvel::Test::Fixture("large.jpg"));
    std::vector<const Media::Video*> videos;
    std::vector<std::unique_ptr<PreviewCount>> previews;
    for (int i = 0; i < count; ++i) {
        const Media::File* file =
            stack.chain.open(Korvel::Test::MakeWithBytes("bench_12mp_" + std::to_string(i) + ".jpg", jpeg));
        if (!file || !file->composition || !file->composition->video) {
            state.SkipWithError("the pictures did not open");
            return;
        }
        videos.push_back(file->composition->video);
        previews.push_back(std::make_unique<PreviewCount>(videos.back()));
    }
    const auto published = [&] {
        int total = 0;
        for (const auto& preview : previews)
            total += preview->count;
        return total;
    };
    for (auto _ : state) {
        state.PauseTiming();
        for (const Media::Video* video : videos)
            stack.slideshows.abortPreview(video);
        // The streams of the last round go back half a second after use.
        TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(700));
        const int before = published();
        state.ResumeTiming();
        for (const Media::Video* video : videos)
            stack.slideshows.requestPreview(video, 90);
        TestSupport::pumpUntil([&] { return published() == before + count; });
    }
    state.counters["previews/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewsOfTwelveMegapixelJpegs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
