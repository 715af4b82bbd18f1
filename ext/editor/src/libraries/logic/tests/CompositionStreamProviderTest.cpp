#include "CompositionProviderSupport.h"

#include <logic/Connection/Synchronizer.h>

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace ProviderTests;
using Composition::Range;
using VideoObject = Stream::Object<Media::Video, IStreamVideo>;

class CompositionStreamProviderTest : public ::testing::Test {
protected:
    CompositionStreamProviderTest() {
        slaves.know(&clip);
        slaves.know(&lateClip, false);
        timeline.add(&composition);
    }

    // A range owned by the timeline, linked to a clip source of `media`.
    const Range* clipRange(long long from, long long to, const Media::Video* media = nullptr, int level = 16) {
        ranges.emplace_back();
        Range* range = &ranges.back();
        range->from = from;
        range->to = to;
        range->level = level;
        timeline.own(range);
        linkTo(range, media ? media : &clip);
        return range;
    }
    void linkTo(const Range* range, const Media::Video* media) {
        sources.emplace_back();
        sources.back().source = media;
        linker.addConnection(range, &sources.back());
    }
    // Inserts the ranges and lengthens the designated range over them.
    void place(const Composition::Object* target, std::initializer_list<const Range*> placed, long long length) {
        for (const Range* range : placed)
            timeline.insert(target, range);
        timeline.move(target->range, 0, length);
    }
    // The stream of the composition's main video, available.
    const VideoObject* availableStream(bool handshake = false) {
        consumer.handshake = handshake;
        const VideoObject* stream = consumer.request(composition.video);
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
        return stream;
    }
    TestEngine<Media::Video, IStreamVideo>* engineOf(const VideoObject* stream) { return video.engine(stream); }
    std::vector<const VideoObject*> slaveStreams(const VideoObject* stream) {
        std::vector<const VideoObject*> result;
        for (const auto& keyed : engineOf(stream)->slaves)
            result.push_back(keyed.second.stream);
        return result;
    }

    Connection::Synchronizer synchronizer;
    Media::Video clip;
    Media::Video lateClip;
    std::deque<Range> ranges;
    std::deque<Media::Source<Media::Video>> sources;
    Composition::Object composition;
    Composition::Object second;
    Composition::Controller controller;
    TestProvider<Media::Video, IStreamVideo> video{controller};
    TestProvider<Media::Audio, IStreamAudio> audio{controller};
    SlaveOwner<Media::Video, IStreamVideo> slaves;
    SourceLinker<Media::Video> linker;
    Timeline timeline;
    Consumer<Media::Video, IStreamVideo> consumer;
};

TEST_F(CompositionStreamProviderTest, AConsumerOfAnOutputGetsItsBuiltStreamWithVersionOne) {
    const Range* range = clipRange(2000, 5000);
    place(&composition, {range}, 5000);

    const VideoObject* stream = availableStream();

    auto* engine = engineOf(stream);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(consumer.taken(stream));
    EXPECT_EQ(stream->impl, engine->impl());
    EXPECT_EQ(stream->version, 1);
    EXPECT_EQ(engine->composition, &composition);
    EXPECT_FALSE(engine->dirty);
    EXPECT_EQ(engine->lockDepth, 0);
    ASSERT_EQ(slaves.added.size(), 1u) << "one slave for the one clip range";
    const VideoObject* slave = slaves.added.front();
    EXPECT_EQ(slave->source, &clip);
    EXPECT_TRUE(slave->isUsing);
    ASSERT_EQ(engine->mapped.size(), 1);
    EXPECT_EQ(engine->mapped.value(slave)->GetPosition(), 2000000) << "placed at the range start, microseconds";
    EXPECT_EQ(stream->impl->GetDuration(), 5000000);
    EXPECT_EQ(engine->output->seeks, std::vector<long long>{0}) << "a first build starts at 0";
}

TEST_F(CompositionStreamProviderTest, RequestsForOtherSourcesAreLeftToTheirOwners) {
    Media::Video stranger;
    const VideoObject* clipStream = consumer.request(&clip);
    const VideoObject* nobodys = consumer.request(&stranger);

    EXPECT_TRUE(consumer.taken(clipStream)) << "left to the clip streams' owner";
    EXPECT_FALSE(consumer.taken(nobodys));
    EXPECT_EQ(video.engineCount(), 0u);
}

TEST_F(CompositionStreamProviderTest, ABurstOfEditsGivesOneRebuildAndOnePublication) {
    const Range* range = clipRange(0, 4000);
    place(&composition, {range}, 4000);
    const VideoObject* stream = availableStream();
    const int builds = video.settingsFilled;

    for (long long shift = 100; shift <= 500; shift += 100)
        timeline.move(range, shift, 4000 + shift);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 2; }));
    pumpFor(60);

    EXPECT_EQ(video.settingsFilled, builds + 1);
    EXPECT_EQ(stream->version, 2);
    EXPECT_EQ(consumer.versions[stream], (std::vector<long long>{1, 2}));
    EXPECT_EQ(consumer.unavailabilities(stream), 1);
    EXPECT_TRUE(stream->isAvailable);
    EXPECT_EQ(engineOf(stream)->mapped.begin().value()->GetPosition(), 500000);
}

TEST_F(CompositionStreamProviderTest, ABurstOfRangeChangesSyncsEachMarkedCompositionOncePerProvider) {
    timeline.add(&second);
    const Range* first = clipRange(0, 1000);
    const Range* other = clipRange(0, 1000);
    place(&composition, {first}, 1000);
    place(&second, {other}, 1000);
    pumpFor(40);
    video.syncs.clear();
    audio.syncs.clear();

    for (int i = 1; i <= 10; ++i) {
        timeline.move(first, i, 1000 + i);
        if (i % 2)
            timeline.move(other, i, 1000 + i);
    }
    EXPECT_TRUE(controller.isDirty(&composition));
    EXPECT_TRUE(controller.isDirty(&second));
    pumpFor(60);

    const std::map<const Composition::Object*, int> once{{&composition, 1}, {&second, 1}};
    EXPECT_EQ(video.syncs, once);
    EXPECT_EQ(audio.syncs, once);
    EXPECT_FALSE(controller.isDirty(&composition));
    EXPECT_FALSE(controller.isDirty(&second));
}

TEST_F(CompositionStreamProviderTest, AHeldStreamStaysUntilItsConsumerReleasesIt) {
    const Range* range = clipRange(0, 3000);
    place(&composition, {range}, 3000);
    const VideoObject* stream = availableStream();
    consumer.use(stream, true);
    const auto held = stream->impl;
    const int builds = video.settingsFilled;

    timeline.move(range, 1000, 4000);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !stream->isAvailable; }));
    pumpFor(60);
    EXPECT_EQ(video.settingsFilled, builds) << "no rebuild while in use";
    EXPECT_EQ(stream->impl, held);
    EXPECT_EQ(stream->version, 1);
    EXPECT_EQ(engineOf(stream)->mapped.begin().value()->GetPosition(), 0) << "the held output is untouched";

    consumer.use(stream, false);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
    EXPECT_EQ(stream->version, 2);
    EXPECT_EQ(video.settingsFilled, builds + 1);
    EXPECT_EQ(engineOf(stream)->mapped.begin().value()->GetPosition(), 1000000);
}

TEST_F(CompositionStreamProviderTest, TheHandshakeOfPlaybackGetsTheNewOutput) {
    const Range* range = clipRange(0, 3000);
    place(&composition, {range}, 3000);
    const VideoObject* stream = availableStream(true);
    EXPECT_TRUE(stream->isUsing) << "the consumer took it";

    timeline.move(range, 0, 2000);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 2 && stream->isUsing; }));
    EXPECT_EQ(stream->impl->GetDuration(), 2000000) << "the output of the shortened clip";
}

TEST_F(CompositionStreamProviderTest, AStreamThatArrivesInUseIsBuilt) {
    const Range* range = clipRange(0, 2000);
    place(&composition, {range}, 2000);

    const VideoObject* stream = consumer.request(composition.video, true);

    EXPECT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
    EXPECT_EQ(stream->version, 1);
    EXPECT_TRUE(stream->isUsing);
    EXPECT_NE(stream->impl, nullptr);
}

TEST_F(CompositionStreamProviderTest, AnEmptyCompositionSettlesAsAnEmptyOutput) {
    const VideoObject* stream = availableStream();
    pumpFor(40);

    auto* engine = engineOf(stream);
    EXPECT_EQ(stream->version, 1);
    EXPECT_EQ(stream->impl->GetDuration(), 0);
    EXPECT_FALSE(engine->dirty);
    EXPECT_TRUE(engine->mapped.isEmpty());
    EXPECT_TRUE(engine->output->seeks.empty()) << "nothing mapped, nothing to seek";
    EXPECT_EQ(consumer.publications(stream), 1);
}

}  // namespace
