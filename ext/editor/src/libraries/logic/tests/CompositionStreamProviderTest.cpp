#include "CompositionProviderSupport.h"

#include <logic/Connection/Synchronizer.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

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
    Composition::Controller controller{Composition::Controller::Providers::None};
    std::unique_ptr<TestProvider<Media::Video, IStreamVideo>> videoProvider =
        std::make_unique<TestProvider<Media::Video, IStreamVideo>>(controller);
    TestProvider<Media::Video, IStreamVideo>& video = *videoProvider;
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

namespace {

TEST_F(CompositionStreamProviderTest, ThePlaybackPositionSurvivesARebuildOfEachOutput) {
    const Range* range = clipRange(0, 20000);
    place(&composition, {range}, 20000);
    const VideoObject* first = availableStream();
    const VideoObject* second = consumer.request(composition.video);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return second->isAvailable; }));

    struct Case {
        const char* name;
        long long playedTo;
        long long expected;
    };
    const Case cases[] = {{"played", 3000000, 3000000}, {"no position", LLONG_MIN, 0}};
    engineOf(first)->output->position = cases[0].playedTo;
    engineOf(second)->output->position = cases[1].playedTo;
    timeline.move(range, 0, 19000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return first->version == 2 && second->version == 2; }));

    EXPECT_EQ(engineOf(first)->output->seeks.back(), cases[0].expected) << cases[0].name;
    EXPECT_EQ(engineOf(second)->output->seeks.back(), cases[1].expected) << cases[1].name;
}

TEST_F(CompositionStreamProviderTest, APositionSavedByAStalledRebuildWaitsForItsOwnOutput) {
    timeline.add(&second);
    const Range* mine = clipRange(0, 20000);
    const Range* theirs = clipRange(0, 20000);
    place(&composition, {mine}, 20000);
    place(&second, {theirs}, 20000);
    const VideoObject* stalled = availableStream();
    const VideoObject* other = consumer.request(second.video);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return other->isAvailable; }));
    engineOf(stalled)->output->position = 7000000;
    engineOf(other)->output->position = 2000000;

    // A new clip whose stream is not ready stalls the first composition's
    // rebuild after it saved its position; the second one rebuilds.
    const Range* late = clipRange(20000, 30000, &lateClip);
    place(&composition, {late}, 30000);
    timeline.move(theirs, 0, 18000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return other->version == 2; }));
    pumpFor(40);
    EXPECT_EQ(engineOf(other)->output->seeks.back(), 2000000) << "its own position, not the stalled one's";
    EXPECT_FALSE(stalled->isAvailable);

    const VideoObject* pending = slaves.added.back();
    ASSERT_EQ(pending->source, &lateClip);
    // A position read now would be 0: the seek must use the one saved before the stall.
    engineOf(stalled)->output->position = 0;
    slaves.makeReady(pending);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stalled->isAvailable; }));
    EXPECT_EQ(engineOf(stalled)->output->seeks.back(), 7000000);
    EXPECT_EQ(stalled->version, 2);
}

TEST_F(CompositionStreamProviderTest, ASlaveThatStallsAfterAReadyBuildHoldsTheNextRebuild) {
    const Range* first = clipRange(0, 1000);
    const Range* second = clipRange(2000, 4000);
    place(&composition, {first, second}, 8000);
    const VideoObject* stream = availableStream();
    ASSERT_EQ(slaveStreams(stream).size(), 2u);
    const VideoObject* stalled = slaveStreams(stream).front();
    const long long version = stream->version;

    slaves.stall(stalled);
    timeline.move(second, 3000, 5000);
    pumpFor(40);
    EXPECT_FALSE(stream->isAvailable);
    EXPECT_EQ(stream->version, version);

    // Ready again, the held rebuild publishes without another edit.
    slaves.makeReady(stalled);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
    EXPECT_EQ(stream->version, version + 1);
}

TEST_F(CompositionStreamProviderTest, SlaveStreamsFollowTheirRangesAndLinks) {
    const Range* range = clipRange(1000, 4000);
    place(&composition, {range}, 8000);
    const VideoObject* stream = availableStream();
    ASSERT_EQ(slaveStreams(stream).size(), 1u);
    const VideoObject* slave = slaveStreams(stream).front();

    // Moved: the same slave under the new start.
    timeline.move(range, 3000, 6000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 2; }));
    EXPECT_EQ(slaveStreams(stream), std::vector<const VideoObject*>{slave});
    EXPECT_EQ(engineOf(stream)->slaves.begin()->first, 3000);
    EXPECT_EQ(engineOf(stream)->mapped.value(slave)->GetPosition(), 3000000);

    // Added: a second slave in start order.
    const Range* early = clipRange(0, 1000);
    place(&composition, {early}, 8000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 3; }));
    ASSERT_EQ(slaveStreams(stream).size(), 2u);
    EXPECT_EQ(slaveStreams(stream).back(), slave);
    const VideoObject* earlySlave = slaveStreams(stream).front();

    // Unlinked: the slave is removed from its owner and the rebuild drops it.
    linker.removeConnection(range, &sources[0]);
    EXPECT_EQ(video.sourceOf(range), nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 4; }));
    EXPECT_EQ(slaveStreams(stream), std::vector<const VideoObject*>{earlySlave});
    EXPECT_EQ(slaves.removed, std::vector<const VideoObject*>{slave});
    EXPECT_EQ(engineOf(stream)->mapped.size(), 1);

    // Range taken out of the composition: unregistered, its slave goes.
    timeline.erase(&composition, early);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 5; }));
    EXPECT_TRUE(slaveStreams(stream).empty());
    EXPECT_EQ(slaves.removed.size(), 2u);
    EXPECT_EQ(video.sourceOf(early), nullptr);
}

TEST_F(CompositionStreamProviderTest, ARebuildRedoesTheClipStreamsOfTheEditedRangesOnly) {
    const Range* first = clipRange(0, 1000);
    const Range* second = clipRange(1000, 2000);
    const Range* third = clipRange(2000, 3000);
    place(&composition, {first, second, third}, 3000);
    const VideoObject* stream = availableStream();
    auto* engine = engineOf(stream);
    ASSERT_EQ(engine->mapped.size(), 3);
    long long version = stream->version;
    const auto handles = [&] { return engine->mapped; };
    // Runs an edit, waits for its publication and gives what was prepared.
    const auto rebuiltBy = [&](const std::function<void()>& edit) {
        video.prepared.clear();
        edit();
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return stream->version == version + 1; }));
        version = stream->version;
        return video.prepared;
    };

    auto before = handles();
    EXPECT_EQ(rebuiltBy([&] { timeline.move(second, 1500, 2500); }), std::vector<const Range*>{second});
    EXPECT_EQ(engine->mapped.value(slaveStreams(stream)[0]), before.value(slaveStreams(stream)[0]))
        << "an untouched clip keeps its mapped stream";
    EXPECT_EQ(engine->mapped.value(slaveStreams(stream)[2]), before.value(slaveStreams(stream)[2]));
    EXPECT_EQ(engine->mapped.value(slaveStreams(stream)[1])->GetPosition(), 1500000);
    using Gaps = std::vector<std::pair<long long, long long>>;
    EXPECT_EQ(video.gaps, (Gaps{{1000, 1500}})) << "the gap follows the moved clip";

    const Range* fourth = clipRange(3000, 4000);
    EXPECT_EQ(rebuiltBy([&] { place(&composition, {fourth}, 4000); }), std::vector<const Range*>{fourth});
    EXPECT_EQ(engine->mapped.size(), 4);

    sources.emplace_back();
    sources.back().source = &clip;
    EXPECT_EQ(rebuiltBy([&] {
                  auto chain = linker.change();
                  chain->src2tgt[third] = {&sources.back()};
              }),
              std::vector<const Range*>{third})
        << "a clip source replaced by its owner gives a new clip stream";

    before = handles();
    EXPECT_TRUE(rebuiltBy([&] { timeline.erase(&composition, first); }).empty());
    EXPECT_EQ(video.gaps, (Gaps{{0, 1500}})) << "a removed clip leaves its gap";
    EXPECT_EQ(engine->mapped.size(), 3);
    for (const VideoObject* slave : slaveStreams(stream))
        EXPECT_EQ(engine->mapped.value(slave), before.value(slave));

    EXPECT_EQ(rebuiltBy([&] { timeline.resize(composition.video, 1280); }).size(), 3u)
        << "a changed output redoes every clip";

    const Range* late = clipRange(5000, 6000, &lateClip);
    video.prepared.clear();
    place(&composition, {late}, 6000);
    pumpFor(40);
    EXPECT_EQ(stream->version, version) << "not published while a clip stream is missing";
    // The late clip's slave, whatever else was asked for meanwhile; slaves
    // dropped since are gone.
    const VideoObject* lateSlave = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (const VideoObject* slave : slaves.held())
            if (slave->source == &lateClip)
                lateSlave = slave;
        return lateSlave != nullptr;
    }));
    slaves.makeReady(lateSlave);
    EXPECT_EQ(rebuiltBy([] {}), std::vector<const Range*>{late});
}

TEST_F(CompositionStreamProviderTest, ARebuildAfterAFailedOneRedoesEveryClip) {
    const Range* first = clipRange(0, 1000);
    const Range* second = clipRange(1000, 2000);
    place(&composition, {first, second}, 2000);
    const VideoObject* stream = availableStream();

    video.throwing = Throw::InFillHoles;
    timeline.move(second, 1000, 1500);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !stream->isAvailable; }));
    pumpFor(40);
    video.throwing = Throw::Nowhere;
    video.prepared.clear();
    timeline.move(second, 1000, 1800);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));

    EXPECT_EQ(video.prepared, (std::vector<const Range*>{first, second}));
}

TEST_F(CompositionStreamProviderTest, ALinkReplacedInOneChangeKeepsTheNewSource) {
    Media::Video replacement;
    slaves.know(&replacement);
    const Range* range = clipRange(0, 4000);
    place(&composition, {range}, 4000);
    const VideoObject* stream = availableStream();
    const VideoObject* oldSlave = slaveStreams(stream).front();

    sources.emplace_back();
    sources.back().source = &replacement;
    {
        auto chain = linker.change();
        chain->src2tgt[range] = {&sources.back()};
    }

    EXPECT_EQ(video.sourceOf(range), &sources.back()) << "the removal of the old link spares the new entry";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->version == 2; }));
    ASSERT_EQ(slaveStreams(stream).size(), 1u);
    EXPECT_EQ(slaveStreams(stream).front()->source, &replacement);
    EXPECT_EQ(slaves.removed, std::vector<const VideoObject*>{oldSlave});
}

TEST_F(CompositionStreamProviderTest, ARebuildStepThatThrowsLeavesTheEngineUnlocked) {
    const Range* range = clipRange(0, 4000);
    place(&composition, {range}, 4000);
    const VideoObject* stream = availableStream();

    for (Throw where : {Throw::InFillSettings, Throw::InFillHoles}) {
        SCOPED_TRACE(where == Throw::InFillSettings ? "fillSettings" : "fillHoles");
        const long long version = stream->version;
        video.throwing = where;
        timeline.move(range, 0, 3000 + version);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !stream->isAvailable; }));
        pumpFor(40);
        EXPECT_EQ(engineOf(stream)->lockDepth, 0);
        EXPECT_TRUE(engineOf(stream)->dirty);
        EXPECT_EQ(stream->version, version);

        video.throwing = Throw::Nowhere;
        timeline.move(range, 0, 3500 + version);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
        EXPECT_EQ(stream->version, version + 1);
        EXPECT_EQ(engineOf(stream)->lockDepth, 0);
    }
}

TEST_F(CompositionStreamProviderTest, ACompositionRemovedAfterBeingMarkedIsNotSynced) {
    timeline.add(&second);
    const Range* range = clipRange(0, 1000);
    place(&second, {range}, 1000);
    pumpFor(40);
    video.syncs.clear();
    audio.syncs.clear();

    timeline.move(range, 0, 900);
    ASSERT_TRUE(controller.isDirty(&second));
    timeline.remove(&second);
    EXPECT_FALSE(controller.isDirty(&second));
    pumpFor(60);

    EXPECT_EQ(video.syncs.count(&second), 0u);
    EXPECT_EQ(audio.syncs.count(&second), 0u);
    EXPECT_FALSE(video.provides(second.video));
}

TEST_F(CompositionStreamProviderTest, OutputChangesReachTheProvidersAtOnce) {
    pumpFor(40);
    video.syncs.clear();
    audio.syncs.clear();

    timeline.resize(composition.video, 1280);

    EXPECT_EQ(video.syncs[&composition], 1);
    EXPECT_EQ(audio.syncs.count(&composition), 0u);
    EXPECT_FALSE(controller.isDirty(&composition));
}

TEST_F(CompositionStreamProviderTest, ShrinkingTheDesignatedRangeMovesThePlayheadOnce) {
    timeline.move(composition.range, 0, 10000);
    timeline.seek(&composition, 4000);
    ASSERT_EQ(composition.marker->position, 4000);

    timeline.move(composition.range, 0, 1000);
    EXPECT_EQ(composition.marker->position, 1000);
    EXPECT_TRUE(composition.marker->user);
    EXPECT_TRUE(controller.isDirty(&composition));

    timeline.move(composition.range, 0, 20000);
    EXPECT_EQ(composition.marker->position, 1000) << "widening moves nothing";
}

TEST_F(CompositionStreamProviderTest, TheConsumersWindowRebuildsButItsPreviewTimeDoesNot) {
    const Range* range = clipRange(0, 4000);
    place(&composition, {range}, 4000);
    const VideoObject* stream = availableStream();

    consumer.wantPreviewAt(stream, 1500);
    pumpFor(40);
    EXPECT_EQ(stream->version, 1);

    consumer.window(stream, 1000, 3000);
    EXPECT_FALSE(stream->isAvailable);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
    EXPECT_EQ(stream->version, 2);
}

TEST_F(CompositionStreamProviderTest, RemovingAProvidedOutputDetachesAHeldStreamAndDropsAFreeOne) {
    Media::Video extra;
    timeline.addOutput(&composition, &extra);
    const Range* range = clipRange(0, 4000);
    place(&composition, {range}, 4000);
    const VideoObject* held = consumer.request(&extra);
    const VideoObject* free = consumer.request(&extra);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return held->isAvailable && free->isAvailable; }));
    consumer.use(held, true);
    const auto heldOutput = held->impl;
    const std::size_t slavesBefore = slaves.removed.size();

    timeline.removeOutput(&composition, &extra);

    EXPECT_EQ(held->source, nullptr);
    EXPECT_FALSE(held->isAvailable);
    EXPECT_EQ(held->impl, heldOutput) << "kept until its consumer removes it";
    ASSERT_NE(video.engine(held), nullptr);
    EXPECT_EQ(video.engine(held)->composition, nullptr);
    EXPECT_EQ(video.engine(free), nullptr) << "destroyed at once";
    EXPECT_EQ(free->source, nullptr);
    EXPECT_EQ(slaves.removed.size(), slavesBefore + 1) << "the free stream's slave";
    EXPECT_TRUE(video.provides(composition.video)) << "the main output stays";

    consumer.remove(held);
    EXPECT_EQ(video.engine(held), nullptr);
    EXPECT_EQ(slaves.removed.size(), slavesBefore + 2) << "the held stream's slave goes with it";
}

TEST_F(CompositionStreamProviderTest, ACompositionThatGoesTakesOnlyItsOwnRangesOutOfTheLinks) {
    timeline.add(&second);
    const Range* first = clipRange(0, 2000);
    const Range* next = clipRange(2000, 4000);
    const Range* theirs = clipRange(0, 3000);
    place(&composition, {first, next}, 4000);
    place(&second, {theirs}, 3000);
    ASSERT_NE(availableStream(), nullptr);
    const VideoObject* other = consumer.request(second.video);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return other->isAvailable; }));
    const Media::Source<Media::Video>* source = video.sourceOf(theirs);
    ASSERT_NE(source, nullptr);

    timeline.remove(&composition);
    EXPECT_EQ(video.sourceOf(first), nullptr);
    EXPECT_EQ(video.sourceOf(next), nullptr);
    EXPECT_EQ(video.sourceOf(theirs), source) << "the other composition's range is still followed";
    ASSERT_EQ(slaveStreams(other).size(), 1u);

    // Its links are still heard: unlinked, its slave goes.
    const VideoObject* slave = slaveStreams(other).front();
    linker.removeConnection(theirs, source);
    EXPECT_EQ(video.sourceOf(theirs), nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return slaveStreams(other).empty(); }));
    EXPECT_EQ(slaves.removed.back(), slave);
}

TEST_F(CompositionStreamProviderTest, AnEngineThatGoesLeavesTheClipStreamsOfTheOthersFollowed) {
    using Gaps = std::vector<std::pair<long long, long long>>;
    timeline.add(&second);
    const Range* mine = clipRange(0, 2000);
    const Range* theirs = clipRange(1000, 3000);
    place(&composition, {mine}, 4000);
    place(&second, {theirs}, 5000);
    const VideoObject* stream = availableStream();
    const VideoObject* other = consumer.request(second.video);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return other->isAvailable; }));
    const std::size_t removedBefore = slaves.removed.size();

    consumer.remove(stream);
    ASSERT_EQ(video.engine(stream), nullptr);
    EXPECT_EQ(slaves.removed.size(), removedBefore + 1) << "only its own clip stream went";

    // The other engine's clip still moves its gaps.
    const long long version = other->version;
    timeline.move(theirs, 2000, 4000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return other->version > version; }));
    EXPECT_EQ(video.gaps, (Gaps{{0, 2000}, {4000, 5000}}));

    // And the last engine to go takes every clip stream with it; one made
    // again starts afresh.
    consumer.remove(other);
    EXPECT_EQ(slaves.removed.size(), removedBefore + 2);
    const VideoObject* again = consumer.request(second.video);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return again->isAvailable; }));
    EXPECT_EQ(video.gaps, (Gaps{{0, 2000}, {4000, 5000}}));
    const long long version2 = again->version;
    timeline.move(theirs, 0, 1000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return again->version > version2; }));
    EXPECT_EQ(video.gaps, (Gaps{{1000, 5000}}));
}

TEST_F(CompositionStreamProviderTest, AProviderDestroyedWhileItsStreamIsInUseReturnsTheClipStreams) {
    const Range* first = clipRange(0, 2000);
    const Range* second = clipRange(2000, 4000);
    place(&composition, {first, second}, 4000);
    const VideoObject* stream = availableStream();
    consumer.use(stream, true);
    ASSERT_EQ(slaves.held().size(), 2u);

    videoProvider.reset();

    EXPECT_TRUE(slaves.held().empty()) << "each clip stream went back to its owner";
    EXPECT_EQ(slaves.removed.size(), 2u);
}

TEST_F(CompositionStreamProviderTest, PreviewsAreGeneratedOnePerPassForSlavesThatHaveOne) {
    const Range* a = clipRange(0, 1000);
    const Range* b = clipRange(1000, 2000);
    const Range* c = clipRange(2000, 3000);
    place(&composition, {a, b, c}, 3000);
    const VideoObject* stream = availableStream();
    const auto slaveOf = [&](const Range* range) {
        for (const auto& keyed : engineOf(stream)->slaves)
            if (keyed.second.range == range)
                return keyed.second.stream;
        return static_cast<VideoObject*>(nullptr);
    };

    slaves.givePreview(slaveOf(c));
    slaves.givePreview(slaveOf(a));
    EXPECT_TRUE(engineOf(stream)->previewDirty);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return video.previewed.size() == 2; }));
    pumpFor(40);

    EXPECT_EQ(video.previewed, (std::vector<const Range*>{a, c})) << "in start order, b has no preview";
    EXPECT_FALSE(engineOf(stream)->previewDirty);
    EXPECT_EQ(stream->version, 1) << "previews rebuild nothing";
}

}  // namespace

namespace {

TEST_F(CompositionStreamProviderTest, TheAudioOutputIsProvidedByTheAudioInstance) {
    Consumer<Media::Audio, IStreamAudio> listener;
    const auto* stream = listener.request(composition.audio, true);

    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stream->isAvailable; }));
    EXPECT_EQ(stream->version, 1);
    EXPECT_NE(audio.engine(stream), nullptr);
    EXPECT_EQ(video.engineCount(), 0u);

    listener.remove(stream);
    EXPECT_EQ(audio.engine(stream), nullptr);
}

}  // namespace
