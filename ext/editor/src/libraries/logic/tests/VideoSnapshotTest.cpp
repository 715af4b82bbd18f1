#include "VideoProviderFixture.h"

#include "../../media/tests/LogCapture.h"

#include <media/FrameToImage.h>

#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Types/Image.h>

#include <engine/effects/SettingsEffectFlip.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace VideoProviderTest;
using Composition::CompositionSnapshotRequest;
using Composition::RangeSnapshotRequest;
using Extra = std::deque<std::unique_ptr<const Effect::Object>>;

// An editor on the player canvas.
class Editor : public Composition::SnapshotConsumer {
public:
    Editor() : PubSub::Agent("Editor") {}

    std::unique_ptr<const Types::Image> output(const Media::Video* video, long long time, int level = 3,
                                               const std::set<const Composition::Range*>& excluded = {}) {
        return requestSnapshot(video, time, static_cast<CompositionSnapshotRequest::Level>(level), excluded);
    }
    std::unique_ptr<const Types::Image> range(const Composition::Range* range, long long time, bool fitToProject = true,
                                              const std::set<std::string>& excluded = {}, Extra extra = {},
                                              int transformationLevel = 3) {
        return requestSnapshot(range, time, fitToProject, excluded, std::move(extra),
                               static_cast<RangeSnapshotRequest::TransformationLevel>(transformationLevel));
    }
};

QColor colourOf(const std::unique_ptr<const Types::Image>& image) {
    return image ? CompositionTest::colourAt(image->convertToFormat(QImage::Format_ARGB32)) : QColor();
}

// A test effect with its own unique id.
std::unique_ptr<const Effect::Object> effect(const std::string& id, const std::string& uniqueId) {
    auto made = std::make_unique<ClipTest::TestEffect>(id, 0);
    made->uniqueId = uniqueId;
    return made;
}

class VideoSnapshotTest : public Fixture {
protected:
    VideoSnapshotTest() {
        for (const char* id : {"Early", "Middle", "Late"})
            chain.catalogue.entries[id] = {[] { return new Korvel::Proc::SettingsEffectFlip(true, false); }, "DEFAULT"};
        chain.catalogue.order = {{"Early", 0}, {"Middle", 1}, {"Late", 2}};
    }

    Editor editor;
};

TEST_F(VideoSnapshotTest, AnOutputSnapshotReadsAStageOfTheEngineWithoutTheExcludedClips) {
    // Gray over the whole length, red over its first half on the upper level.
    Composition::Object* composition = compose(2000);
    const Composition::Range* gray = composer.clip(composition, ramp, {16, 0, 2000, 0});
    const Composition::Range* upper = composer.clip(composition, red, {32, 0, 1000});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    CompositionTest::frameAt(stream->impl, 700);
    stream->impl->Read();
    const long long playing = stream->impl->GetPosition();

    struct Case {
        const char* what;
        long long time;
        int level;
        std::set<const Composition::Range*> excluded;
        const char* expected;
    };
    const Case cases[] = {
        {"the main level alone", 500, 0, {}, "gray"},
        {"every video level", 500, 1, {}, "red"},
        {"with the titles", 500, 2, {}, "red"},
        {"an excluded upper clip shows what lies under it", 500, 3, {upper}, "gray"},
        {"an excluded main clip leaves black", 1500, 3, {gray}, "black"},
        {"an excluded main clip under an upper one", 500, 3, {gray}, "red"},
        {"an excluded main clip on the main level", 500, 0, {gray}, "black"},
    };
    for (const Case& c : cases) {
        const QColor colour = colourOf(editor.output(composition->video, c.time, c.level, c.excluded));
        const std::string expected = c.expected;
        if (expected == "red")
            EXPECT_TRUE(isRed(colour)) << c.what;
        else if (expected == "gray")
            EXPECT_NEAR(colour.red(), rampGray(c.level == 3 ? frameStart(c.time) : c.time), 2) << c.what;
        else
            EXPECT_TRUE(isBlack(colour)) << c.what << ": " << colour.name().toStdString();
    }

    EXPECT_EQ(stream->impl->GetPosition(), playing) << "the player goes on from where it was";
    EXPECT_EQ(stream->version, 1) << "no rebuild";
    EXPECT_NEAR(at(stream, 1500).red(), rampGray(frameStart(1500)), 2) << "the excluded clips are back";
    EXPECT_TRUE(isRed(at(stream, 500))) << "the excluded clips are back";
    for (const long long time : {0LL, 500LL, 1200LL, 1999LL}) {
        const auto snapshot = editor.output(composition->video, time);
        ASSERT_NE(snapshot, nullptr) << time;
        const std::unique_ptr<Types::Image> played(frameToImage(CompositionTest::frameAt(stream->impl, time), Qt::black));
        EXPECT_EQ(snapshot->convertToFormat(QImage::Format_ARGB32), played->convertToFormat(QImage::Format_ARGB32))
            << "the output's own frame at " << time;
    }
}

TEST_F(VideoSnapshotTest, AnOutputSnapshotWaitsForAPendingRebuild) {
    Composition::Object* composition = compose(3000);
    const Composition::Range* gray = composer.clip(composition, ramp, {16, 0, 2000, 0});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    consumer.handshake = true;
    EXPECT_NEAR(colourOf(editor.output(composition->video, 1500)).red(), rampGray(frameStart(1500)), 2);

    composer.move(gray, 1000, 3000);
    const auto snapshot = editor.output(composition->video, 500);

    EXPECT_TRUE(isBlack(colourOf(snapshot))) << "the moved clip left a gap";
    EXPECT_EQ(stream->version, 2);
}

TEST_F(VideoSnapshotTest, AnOutputSnapshotRunsAPendingRebuildWithoutProcessingTheQueue) {
    Composition::Object* composition = compose(3000);
    const Composition::Range* gray = composer.clip(composition, ramp, {16, 0, 2000, 0});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    consumer.handshake = true;
    composer.move(gray, 1000, 3000);
    // Whatever the caller has queued waits for the caller's own loop.
    bool queuedRan = false;
    QTimer::singleShot(0, [&queuedRan] { queuedRan = true; });

    const auto snapshot = editor.output(composition->video, 500);

    EXPECT_TRUE(isBlack(colourOf(snapshot))) << "the moved clip left a gap";
    EXPECT_EQ(stream->version, 2);
    EXPECT_FALSE(queuedRan) << "the snapshot re-entered the caller's event loop";
    ProviderTests::pumpFor(20);
    EXPECT_TRUE(queuedRan);
    EXPECT_EQ(stream->version, 2) << "the deferred passes find nothing left to do";
}

TEST_F(VideoSnapshotTest, NoSnapshotOfAnOutputWithoutEngine) {
    Composition::Object* composition = compose(1000);
    composer.clip(composition, ramp, {16, 0, 1000});
    Media::Video stray;
    LogCapture log(google::GLOG_ERROR);

    EXPECT_EQ(editor.output(composition->video, 0), nullptr) << "nobody plays the composition";
    EXPECT_EQ(editor.output(&stray, 0), nullptr);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(VideoSnapshotTest, ARangeSnapshotPicturesTheClipFromItsStart) {
    Composition::Object* composition = compose(4000);
    const Composition::Range* gray = composer.clip(composition, ramp, {16, 2500, 4000, 400});
    const Composition::Range* large = composer.clip(composition, red, {32, 0, 1000});
    ASSERT_NE(play(composition), nullptr);
    VideoRequests requests;

    struct Case {
        const Composition::Range* range;
        long long time;
        bool fitToProject;
        QSize size;
        int fitMode;
        int gray;
    };
    const Case cases[] = {
        {gray, 0, true, {64, 48}, 3, rampGray(400)},
        {gray, 600, true, {64, 48}, 3, rampGray(1000)},
        {large, 0, true, {64, 48}, 3, 0},
        {large, 520, false, {128, 96}, 5, rampGray(frameStart(520))},
    };
    for (const Case& c : cases) {
        requests.heard.clear();
        const auto snapshot = editor.range(c.range, c.time, c.fitToProject);
        ASSERT_NE(snapshot, nullptr) << c.time;
        EXPECT_EQ(snapshot->size(), c.size) << c.time;
        EXPECT_NEAR(colourOf(snapshot).green(), c.gray, 2) << c.time;
        ASSERT_EQ(requests.heard.size(), 1u);
        EXPECT_EQ(requests.heard[0].settings.fitMode, c.fitMode);
        EXPECT_EQ(requests.heard[0].settings.resizeKind, 4);
        EXPECT_EQ(requests.heard[0].settings.frameInfo.width, static_cast<unsigned>(c.size.width()));
        EXPECT_EQ(requests.heard[0].length, (c.range->to - c.range->from) * 1000);
    }
}

TEST_F(VideoSnapshotTest, ARangeSnapshotChangesTheClipsEffectsAndEnvelopes) {
    Composition::Object* composition = compose(2000);
    const Composition::Range* range = composer.clip(composition, ramp, {16, 0, 2000});
    const auto early = effect("Early", "early-1");
    const auto late = effect("Late", "late-1");
    Envelope::Transformation crop;
    Envelope::Transformation move;
    Media::Source<Media::Video>& source = composer.videoSource(range);
    source.effects = {late.get(), early.get()};
    source.cropEnvelope = &crop;
    source.moveEnvelope = &move;
    ASSERT_NE(play(composition), nullptr);
    VideoRequests requests;

    struct Case {
        const char* what;
        std::set<std::string> excluded;
        std::vector<std::string> extra;
        int transformationLevel;
        std::vector<std::string> effects;
        bool crop, move;
    };
    const Case cases[] = {
        {"nothing changed, both envelopes", {}, {}, 3, {"Early", "Late"}, true, true},
        {"an excluded effect, no envelope", {"late-1"}, {}, 0, {"Early"}, false, false},
        {"an unknown exclusion changes nothing, crop only", {"none"}, {}, 1, {"Early", "Late"}, true, false},
        {"an extra effect takes its sorted place, move only", {}, {"Middle"}, 2, {"Early", "Middle", "Late"}, false,
         true},
    };
    for (const Case& c : cases) {
        Extra extra;
        for (const std::string& id : c.extra)
            extra.push_back(effect(id, id + "-extra"));
        requests.heard.clear();

        EXPECT_NE(editor.range(range, 0, true, c.excluded, std::move(extra), c.transformationLevel), nullptr) << c.what;

        ASSERT_EQ(requests.heard.size(), 1u) << c.what;
        const auto& request = requests.heard[0];
        EXPECT_EQ(request.effects, c.effects) << c.what;
        EXPECT_EQ(request.source.cropEnvelope != nullptr, c.crop) << c.what;
        EXPECT_EQ(request.source.moveEnvelope != nullptr, c.move) << c.what;
    }
    EXPECT_EQ(source.effects.size(), 2u) << "the clip keeps its own effects";
    EXPECT_EQ(source.moveEnvelope, &move);
}

class OverlayLinker : public Connection::View<Composition::Range, Media::OverlaySource> {
public:
    OverlayLinker() : PubSub::Agent("OverlayLinker") {}
};

TEST_F(VideoSnapshotTest, NoRangeSnapshotWithoutAClipOrAPlayedComposition) {
    Composition::Object* played = compose(2000);
    const Composition::Range* clip = composer.clip(played, ramp, {16, 0, 1000});
    Media::OverlaySource title;
    OverlayLinker overlays;
    const Composition::Range* titled = composer.clip(played, red, {32, 0, 1000});
    overlays.addConnection(titled, &title);
    ASSERT_NE(play(played), nullptr);
    Composition::Object* unplayed = compose(1000);
    const Composition::Range* elsewhere = composer.clip(unplayed, ramp, {16, 0, 1000});
    LogCapture log(google::GLOG_ERROR);

    EXPECT_EQ(editor.range(elsewhere, 0), nullptr) << "a composition nobody plays";
    EXPECT_EQ(editor.range(titled, 0), nullptr) << "a title range";
    EXPECT_NE(editor.range(clip, 0), nullptr);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(VideoSnapshotTest, SnapshotsOfMediaNobodyProvidesFailAtOnce) {
    // Like a track of a file that failed to open, nobody provides it.
    Media::Video lost;
    Composition::Object* composition = compose(2000);
    const Composition::Range* range = composer.clip(composition, &lost, {16, 0, 1000});
    composer.clip(composition, ramp, {16, 1000, 2000});
    const VideoObject* stream = consumer.request(composition->video);
    ProviderTests::pumpFor(50);
    ASSERT_FALSE(stream->isAvailable) << "the lost clip holds the build back";
    LogCapture log(google::GLOG_ERROR);
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_EQ(editor.range(range, 0), nullptr);
    EXPECT_EQ(editor.output(composition->video, 1500), nullptr);

    EXPECT_LT(elapsed.elapsed(), Provider::snapshotWaitLimit.count() / 3);
    const auto messages = log.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& message : messages)
        EXPECT_EQ(message.rfind("Erorr while getting snapshot: ", 0), 0u) << message;
}

TEST_F(VideoSnapshotTest, ARangeSnapshotOfAFileThatFailedToOpenFailsAtOnce) {
    const Media::File* file = chain.open(ClipTest::grayRamp());
    ASSERT_TRUE(file->isOpened);
    Composition::Object* composition = compose(2000);
    const Composition::Range* range = composer.clip(composition, file->videoTracks.front(), {16, 0, 2000});
    ASSERT_NE(play(composition), nullptr);
    // What a parse of the changed file leaves: its tracks, failed.
    auto* failed = const_cast<Media::File*>(file);
    failed->isOpened = false;
    failed->isFailed = true;
    LogCapture log(google::GLOG_ERROR);
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_EQ(editor.range(range, 0), nullptr);

    EXPECT_LT(elapsed.elapsed(), Provider::snapshotWaitLimit.count() / 3);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("failed to open"), std::string::npos) << log.messages()[0];
    failed->isOpened = true;
    failed->isFailed = false;
}

TEST_F(VideoSnapshotTest, ASnapshotThatGetsNoStreamGivesUpAtItsLimit) {
    Composition::Object* composition = compose(2000);
    const Composition::Range* gray = composer.clip(composition, ramp, {16, 0, 2000});
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    // A player that never gives the stream back: no rebuild can run.
    composer.move(gray, 500, 2000);
    LogCapture log(google::GLOG_ERROR);
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_EQ(editor.output(composition->video, 0), nullptr);

    EXPECT_GE(elapsed.elapsed(), Provider::snapshotWaitLimit.count());
    EXPECT_LT(elapsed.elapsed(), Provider::snapshotWaitLimit.count() * 2);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("has not come within"), std::string::npos) << log.messages()[0];
}

}  // namespace
