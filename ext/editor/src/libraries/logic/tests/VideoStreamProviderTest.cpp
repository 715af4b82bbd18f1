#include "VideoProviderFixture.h"

#include "../../media/tests/LogCapture.h"

#include <logic/Resource/Video.h>

#include <interface/StaticPreview/ImageObject.h>
#include <interface/Types/Image.h>

#include <engine/compose/IMappedStream.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace VideoProviderTest;
using VideoStreamProviderTest = Fixture;

TEST_F(VideoStreamProviderTest, TwoClipsWithAGapPlayAtTheProjectRate) {
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(red, nullptr);
    Composition::Object* composition = compose(5000);
    composer.clip(composition, ramp, {16, 0, 1500, 200});
    composer.clip(composition, red, {16, 2500, 4000, 0});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->impl->GetDuration(), 5000000);

    for (const long long time : {0LL, 430LL, 1010LL, 1499LL}) {
        const QColor colour = at(stream, time);
        // The gray clip plays its media from 200 ms on.
        const int expected = rampGray(200 + frameStart(time));
        EXPECT_NEAR(colour.red(), expected, 2) << "gray clip at " << time;
        EXPECT_NEAR(colour.green(), expected, 2) << "gray clip at " << time;
        EXPECT_EQ(colour.alpha(), 255) << time;
    }
    for (const long long time : {1500LL, 2000LL, 2499LL, 4000LL, 4900LL})
        EXPECT_TRUE(isBlack(at(stream, time))) << "a gap at " << time << ": " << at(stream, time).name().toStdString();
    for (const long long time : {2500LL, 3000LL, 3990LL}) {
        const QColor colour = at(stream, time);
        EXPECT_TRUE(isRed(colour)) << "red clip at " << time;
        EXPECT_NEAR(colour.green(), rampGray(frameStart(time) - 2500), 2) << "red clip at " << time;
    }
}

TEST(CompositionControllerProviders, TheControllerPlaysItsCompositionsThroughItsOwnProviders) {
    CompositionTest::Chain chain(Composition::Controller::Providers::Own);
    CompositionTest::Composer composer;
    ProviderTests::Consumer<Media::Video, IStreamVideo> videoConsumer;
    ProviderTests::Consumer<Media::Audio, Korvel::Proc::IStreamAudio> audioConsumer;
    const Media::Video* ramp = chain.video(ClipTest::grayRamp());
    ASSERT_NE(ramp, nullptr);
    Composition::Object* composition = composer.compose(1500);
    composer.clip(composition, ramp, {16, 0, 1500, 0});

    const auto* video = CompositionTest::availableStream(videoConsumer, composition->video);
    const auto* audio = CompositionTest::availableStream(audioConsumer, composition->audio);

    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(video->impl->GetDuration(), 1500000);
    EXPECT_EQ(audio->impl->GetDuration(), 1500000) << "silence for a composition without audio";
    // The default output runs at 30000/1001 fps.
    const double shown = std::floor(1000 * 30000.0 / 1001 / 1000) * 1001 / 30;
    EXPECT_NEAR(CompositionTest::colourAt(CompositionTest::frameAt(video->impl, 1000)).red(), rampGray(shown), 2);
}

TEST_F(VideoStreamProviderTest, DisabledClipsOfTheTwoLevels) {
    struct Case {
        const char* what;
        bool mainEnabled;
        bool upperEnabled;
        const char* expected;
    };
    const Case cases[] = {
        {"both shown: the upper clip lies over the main one", true, true, "red"},
        {"a disabled upper clip shows what lies under it", true, false, "gray"},
        {"a disabled main clip shows black", false, false, "black"},
        {"a disabled main clip under an upper one", false, true, "red"},
    };
    for (const Case& c : cases) {
        Composition::Object* composition = compose(1000);
        Placement main{16, 0, 1000, 1000};
        main.enabled = c.mainEnabled;
        Placement upper{32, 0, 1000};
        upper.enabled = c.upperEnabled;
        composer.clip(composition, ramp, main);
        composer.clip(composition, red, upper);
        const VideoObject* stream = play(composition);
        ASSERT_NE(stream, nullptr) << c.what;

        const QColor colour = at(stream, 500);
        const std::string expected = c.expected;
        if (expected == "red")
            EXPECT_TRUE(isRed(colour)) << c.what;
        else if (expected == "gray")
            EXPECT_NEAR(colour.red(), rampGray(1000 + frameStart(500)), 2) << c.what;
        else
            EXPECT_TRUE(isBlack(colour)) << c.what << ": " << colour.name().toStdString();
        EXPECT_EQ(stream->impl->GetDuration(), 1000000) << c.what;
        consumer.remove(stream);
    }
}

TEST_F(VideoStreamProviderTest, ClipsAreFittedAsTheOutputsResizeModeSays) {
    struct Case {
        int resizeMode;
        int fitMode;
    };
    VideoRequests requests;
    for (const Case& c : {Case{0, 3}, Case{1, 1}, Case{2, 4}, Case{7, 3}}) {
        Composition::Object* composition = compose(1000, static_cast<Media::Video::ResizeMode>(c.resizeMode));
        composer.clip(composition, red, {16, 0, 1000});
        requests.heard.clear();
        ASSERT_NE(play(composition), nullptr) << c.resizeMode;

        ASSERT_FALSE(requests.heard.empty()) << c.resizeMode;
        const auto& request = requests.heard.back();
        EXPECT_EQ(request.format, composition->video);
        EXPECT_EQ(request.length, 1000000);
        EXPECT_EQ(request.settings.fitMode, c.fitMode) << "resize mode " << c.resizeMode;
        EXPECT_EQ(request.settings.resizeKind, 4);
        EXPECT_EQ(request.settings.scalingMethod, 0);
        EXPECT_EQ(request.settings.frameInfo.width, 64u);
        EXPECT_EQ(request.settings.frameInfo.height, 48u);
        EXPECT_EQ(request.settings.frameInfo.aspectNum, request.settings.frameInfo.aspectDen);
    }
}

TEST_F(VideoStreamProviderTest, TheConsumersWindowCutsTheOutput) {
    struct Case {
        long long from, to;
        long long duration;
        // Output time of the clip's first frame (gray 125), if inside.
        long long clipAt;
    };
    // The clip plays its media from 1000 ms on, at 5000 of 60000 ms.
    Composition::Object* composition = compose(60000);
    composer.clip(composition, ramp, {16, 5000, 6000, 1000});
    const VideoObject* stream = CompositionTest::availableStream(consumer, composition->video, false);
    ASSERT_NE(stream, nullptr);

    for (const Case& c : {Case{5000, 0, 55000000, 0}, Case{-10, 0, 60000000, 5000}, Case{4000, 7000, 3000000, 1000},
                          Case{0, 0, 60000000, 5000}}) {
        consumer.window(stream, c.from, c.to);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; })) << c.from;
        consumer.use(stream, true);

        EXPECT_EQ(stream->impl->GetDuration(), c.duration) << "window " << c.from << ", " << c.to;
        EXPECT_NEAR(at(stream, c.clipAt).red(), 125, 2) << "window " << c.from << ", " << c.to;
        if (c.clipAt > 0) {
            EXPECT_TRUE(isBlack(at(stream, 0))) << "window " << c.from << ", " << c.to;
        }
        consumer.use(stream, false);
    }
}

TEST_F(VideoStreamProviderTest, OnlyTheMainLevelGetsGapFillers) {
    struct Case {
        const char* what;
        std::vector<Placement> clips;
        // Positions (ms) of the engine's fillers: gaps of the main level,
        // then the black base of an empty main level, then the main level
        // under the upper one.
        std::vector<long long> fillers;
    };
    const Case cases[] = {
        {"main-level gaps are black", {{16, 1000, 2000}, {16, 2500, 3000}}, {0, 2000, 3000, 0}},
        {"an upper clip alone lies over the black base", {{32, 1000, 2000}}, {0, 0}},
        {"upper clips leave the main level's gaps alone", {{16, 0, 1000}, {32, 2000, 3000}}, {1000, 0}},
    };
    for (const Case& c : cases) {
        Composition::Object* composition = compose(4000);
        for (const Placement& clip : c.clips)
            composer.clip(composition, ramp, clip);
        const VideoObject* stream = play(composition);
        ASSERT_NE(stream, nullptr) << c.what;

        std::vector<long long> fillers;
        for (const auto& filler : video.engine(stream)->fillers)
            fillers.push_back(filler->GetPosition() / 1000);
        EXPECT_EQ(fillers, c.fillers) << c.what;
        EXPECT_TRUE(isBlack(at(stream, 3500))) << c.what;
        consumer.remove(stream);
    }
}

// Hears which ranges previews are announced for.
class PreviewLinks : public Connection::View<Composition::Range, StaticPreview::Object> {
public:
    PreviewLinks() : PubSub::Agent("PreviewLinks") {}
    void connectionAdded(const Composition::Range* range, const StaticPreview::Object* preview) override {
        const auto* image = dynamic_cast<const StaticPreview::ImageObject*>(preview);
        sizes[range].push_back(image && image->image ? image->image->size() : QSize());
    }
    std::map<const Composition::Range*, std::vector<QSize>> sizes;
};

TEST_F(VideoStreamProviderTest, EachRangeGetsOnePreview) {
    Composition::Object* composition = compose(3000);
    const Composition::Range* first = composer.clip(composition, ramp, {16, 0, 1000, 400});
    const Composition::Range* second = composer.clip(composition, red, {32, 500, 2500});
    PreviewLinks links;
    links.addSource(first);
    links.addSource(second);
    const VideoObject* stream = CompositionTest::availableStream(consumer, composition->video, false);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return links.sizes.size() == 2; }));

    // A rebuild makes no new previews.
    consumer.handshake = true;
    composer.move(second, 600, 2600);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 2; }));
    ProviderTests::pumpFor(100);

    const std::vector<QSize> one{QSize(110, 62)};
    EXPECT_EQ(links.sizes[first], one);
    EXPECT_EQ(links.sizes[second], one);
}

TEST_F(VideoStreamProviderTest, AClipThatFailsToBuildIsLoggedAndLeftOut) {
    // The catalogue knows no settings for this effect.
    ClipTest::TestEffect unknown("Unknown", 0);
    Composition::Object* composition = compose(2000);
    const Composition::Range* failing = composer.clip(composition, ramp, {16, 0, 1000, 1000});
    composer.videoSource(failing).effects = {&unknown};
    composer.clip(composition, red, {16, 1000, 2000});
    LogCapture log(google::GLOG_ERROR);

    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);

    const auto messages = log.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.rfind("Error while stream preparing. Details:", 0) == 0;
    }));
    EXPECT_EQ(video.engine(stream)->mapped.size(), 1) << "only the other clip is mapped";
    const QColor left = at(stream, 500);
    EXPECT_TRUE(left.alpha() == 0 || isBlack(left)) << "no clip and no filler: " << left.name().toStdString();
    EXPECT_TRUE(isRed(at(stream, 1500)));
    EXPECT_EQ(stream->impl->GetDuration(), 2000000);
}

// Gives a resource back by counting.
class CountedRelease : public Resource::Object::Releaser {
public:
    explicit CountedRelease(int& count) : count_(count) {}
    ~CountedRelease() override { ++count_; }

private:
    int& count_;
};

// The title code's part: lends the engine a video resource's stream.
class LendingProvider : public VisibleProvider {
public:
    using VisibleProvider::VisibleProvider;
    void lend(Composition::EngineVideo* engine, const std::string& name, const Media::Video* media, int& released) {
        auto* resource = new Resource::Video(name, media);
        resource->releaser = std::make_unique<CountedRelease>(released);
        auto* stream = new VideoObject;
        stream->source = media;
        stream->isUsing = true;
        engine->resourceVideos[name] = resource;
        engine->resourceStreams[name] = stream;
        slaveEngines.insert(stream, engine);
        StreamView::doAdd(stream, false);
    }
};

TEST(VideoStreamProviderResources, AreGivenBackOnceTheStreamIsNoLongerInUse) {
    for (const bool inUse : {false, true}) {
        CompositionTest::Chain chain;
        LendingProvider video{chain.controller};
        CompositionTest::Composer composer;
        ProviderTests::Consumer<Media::Video, IStreamVideo> consumer;
        ProviderTests::SlaveOwner<Media::Video, IStreamVideo> resources;
        Media::Video sticker;
        resources.know(&sticker);
        Composition::Object* composition = composer.compose(1000);
        const VideoObject* stream = CompositionTest::availableStream(consumer, composition->video, inUse);
        ASSERT_NE(stream, nullptr);
        int released = 0;
        video.lend(video.engine(stream), "sticker", &sticker, released);
        video.lend(video.engine(stream), "intro", &sticker, released);
        ASSERT_EQ(resources.added.size(), 2u);

        composer.removeOutput(composition, composition->video);
        EXPECT_EQ(resources.removed.size(), inUse ? 0u : 2u) << "in use " << inUse;
        EXPECT_EQ(released, inUse ? 0 : 2) << "in use " << inUse;

        consumer.remove(stream);
        auto removed = resources.removed;
        auto added = resources.added;
        std::sort(removed.begin(), removed.end());
        std::sort(added.begin(), added.end());
        EXPECT_EQ(removed, added) << "in use " << inUse;
        EXPECT_EQ(released, 2) << "in use " << inUse;
    }
}

}  // namespace
