// The timeline controller puts clips onto stabilized copies of their media
// and back: timings and envelopes mapped between the files, linked audio
// replaced with its video, requests of several timelines each applied to
// their own timeline.
#include "TimelineTestSupport.h"

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Stabilization/Object.h>
#include <interface/Transformation/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <deque>
#include <utility>
#include <vector>

namespace {

using namespace TimelineTests;

// The media controller as far as the timeline controller needs it: takes
// the files it is given, opens or fails them when the test says so.
class MediaOwner : public Media::View<Media::File> {
public:
    MediaOwner() : PubSub::Agent("MediaOwner") { owner.adder.subscribeAll(typeName()); }
    ~MediaOwner() override {
        for (const auto& entry : objects)
            delete entry.second;
    }
    const Media::File* byPath(const QString& path) const {
        for (const auto& entry : objects)
            if (entry.first->path && *entry.first->path == path)
                return entry.first;
        return nullptr;
    }
    void finish(const Media::File* file, bool opened) {
        auto chain = change(file);
        chain->isOpening = false;
        chain->isOpened = opened;
        chain->isFailed = !opened;
    }

protected:
    void removeRequested(Media::File* file) override {
        Media::View<Media::File>::removeRequested(file);
        delete file;
    }
};

using Keys = std::vector<std::pair<double, double>>;

Keys keysOf(const Envelope::Volume* envelope) {
    Keys keys;
    for (const auto& key : envelope->keyValues())
        keys.emplace_back(key.step, key.value);
    return keys;
}

void expectKeys(const Keys& actual, const Keys& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-12) << what << " key " << i;
        EXPECT_DOUBLE_EQ(actual[i].second, expected[i].second) << what << " key " << i;
    }
}

Envelope::Volume* volume(const Keys& keys) {
    auto* envelope = new Envelope::Volume;
    for (const auto& [step, value] : keys) {
        Envelope::Volume::Key key;
        key.step = step;
        key.value = value;
        envelope->addKeyValue(key);
    }
    return envelope;
}

void pump() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class TimelineStabilizationTest : public testing::Test {
public:
    // A video clip using [28 s, 32 s) of a 60 s file at the timeline's
    // start, with its linked audio.
    const Timeline::Object* newTimeline(const QString& path) {
        auto* timeline = new Timeline::Object;
        ClipShape video = mainClip('V', 0, 4000);
        ClipShape audio = linkedAudio('a', 'V', 0, 4000);
        Clips made = place(*timeline, {video, audio});
        auto* file = new Media::File;
        file->path = text(path);
        file->isOpened = true;
        for (const auto& [id, clip] : made) {
            const_cast<Timeline::Clip*>(clip)->file = file;
            timeline->clips[clip].sourcePosition = 28000;
        }
        requester.add(timeline);
        return timeline;
    }
    const Types::String* text(const QString& value) {
        texts.emplace_back(value);
        return &texts.back();
    }
    static const Timeline::Clip* on(const Timeline::Object* timeline, TrackType track) {
        const auto timing = timeline->trackTiming(track);
        return timing.size() == 1 ? timing.begin()->second : nullptr;
    }
    // Asks for the clip to move onto `path`; `settings` null removes the
    // stabilization.
    void request(const Timeline::Object* timeline, const Timeline::Clip* clip, const QString& path,
                 const Stabilization::Object* settings) {
        Timeline::ChangeStabilizationRequest change(timeline);
        change.clip = clip;
        change.path = text(path);
        change.settings = settings;
        change.duration = 4000;
        PubSub::publish(change);
    }
    void open(const QString& path, bool opened = true) {
        const Media::File* file = media.byPath(path);
        ASSERT_NE(file, nullptr) << path.toStdString();
        media.finish(file, opened);
        pump();
    }
    // The settings of a stabilization of the middle part into `stabilized`.
    Stabilization::Object settings(const QString& stabilized) {
        Stabilization::Object s;
        s.shakiness = 8;
        s.pathOriginal = text("orig.mp4");
        s.pathStabilized = text(stabilized);
        s.sourcePositionOriginal = 28000;
        s.sourceDurationOriginal = 60000;
        return s;
    }

    std::deque<Types::String> texts;
    MediaOwner media;
    Timeline::Controller controller;
    Requester requester;
};

TEST_F(TimelineStabilizationTest, StabilizingAndRemovingItRestoresTimingsAndEnvelopes) {
    const Timeline::Object* timeline = newTimeline("orig.mp4");
    const Timeline::Clip* video = on(timeline, TrackTypes::MainVideo);
    const Timeline::Clip* audio = on(timeline, TrackTypes::LinkedAudio);
    const double first = 28000.0 / 60000, last = 32000.0 / 60000;
    const Keys keys{{first, 0.5}, {0.5, 0.8}, {last, 1.0}};
    requester.changeClip(video, [&](Timeline::Clip& c) { c.volumeEnvelope = volume(keys); });
    requester.changeClip(audio, [&](Timeline::Clip& c) { c.volumeEnvelope = volume({}); });
    const Timeline::ClipTiming videoTiming = timeline->clips.at(video);
    const Timeline::ClipTiming audioTiming = timeline->clips.at(audio);

    const Stabilization::Object stab = settings("stab.mp4");
    request(timeline, video, "stab.mp4", &stab);
    pump();
    EXPECT_EQ(on(timeline, TrackTypes::MainVideo), video) << "nothing changes before the file opened";
    open("stab.mp4");

    const Timeline::Clip* stabilized = on(timeline, TrackTypes::MainVideo);
    const Timeline::Clip* stabilizedAudio = on(timeline, TrackTypes::LinkedAudio);
    ASSERT_NE(stabilized, nullptr);
    ASSERT_NE(stabilizedAudio, nullptr);
    ASSERT_NE(stabilized, video);
    ASSERT_NE(stabilizedAudio, audio);
    const Media::File* file = media.byPath("stab.mp4");
    EXPECT_EQ(stabilized->file, file);
    EXPECT_EQ(stabilizedAudio->file, file);
    EXPECT_EQ(stabilized->sourceDuration, 4000);
    const Timeline::ClipTiming& t = timeline->clips.at(stabilized);
    EXPECT_EQ(t.timestamp, 0);
    EXPECT_EQ(t.duration, 4000);
    EXPECT_EQ(t.sourcePosition, 0);
    EXPECT_EQ(t.sourceDuration, 4000);
    ASSERT_NE(stabilized->stabilization, nullptr);
    EXPECT_EQ(stabilized->stabilization->shakiness, 8);
    EXPECT_EQ(*stabilized->stabilization->pathOriginal, QStringLiteral("orig.mp4"));
    ASSERT_NE(stabilized->stabilization->pathStabilized, nullptr);
    EXPECT_EQ(*stabilized->stabilization->pathStabilized, *file->path);
    expectKeys(keysOf(stabilized->volumeEnvelope), {{0, 0.5}, {(0.5 - first) * 15, 0.8}, {1, 1.0}}, "stabilized");
    expectKeys(keysOf(stabilizedAudio->volumeEnvelope), {{0, 1.0}, {1, 1.0}}, "audio without keys");
    ASSERT_EQ(timeline->links.count(stabilizedAudio), 1u);
    EXPECT_EQ(timeline->links.at(stabilizedAudio).master, stabilized);
    EXPECT_EQ(timeline->links.at(stabilizedAudio).offset, 0);
    EXPECT_EQ(timeline->selection->items, (std::set<const Timeline::Clip*>{stabilized, stabilizedAudio}));

    request(timeline, stabilized, "orig.mp4", nullptr);
    open("orig.mp4");
    const Timeline::Clip* restored = on(timeline, TrackTypes::MainVideo);
    const Timeline::Clip* restoredAudio = on(timeline, TrackTypes::LinkedAudio);
    ASSERT_NE(restored, stabilized);
    EXPECT_EQ(restored->stabilization, nullptr);
    EXPECT_EQ(restored->sourceDuration, 60000);
    EXPECT_EQ(timeline->clips.at(restored), videoTiming);
    EXPECT_EQ(timeline->clips.at(restoredAudio), audioTiming);
    expectKeys(keysOf(restored->volumeEnvelope), keys, "restored");
    EXPECT_EQ(timeline->links.at(restoredAudio).master, restored);
}

TEST_F(TimelineStabilizationTest, RemovingTheStabilizationOfAReversedClipMirrorsItsPosition) {
    struct Row {
        bool reversed;
        long long position;
    };
    for (const Row& row : {Row{false, 10000}, Row{true, 46000}}) {
        const Timeline::Object* timeline = newTimeline("stab.mp4");
        const Timeline::Clip* clip = on(timeline, TrackTypes::MainVideo);
        Stabilization::Object stab = settings("stab.mp4");
        stab.sourcePositionOriginal = 10000;
        requester.changeClip(clip, [&](Timeline::Clip& c) {
            c.sourceDuration = 4000;
            c.stabilization = new Stabilization::Object(stab);
        });
        requester.edit(timeline, [&](Timeline::Object& w) {
            w.clips.erase(on(timeline, TrackTypes::LinkedAudio));
            auto& timing = w.clips[clip];
            timing.sourcePosition = 0;
            timing.sourceDuration = 4000;
            timing.reversed = row.reversed;
        });
        request(timeline, clip, "orig.mp4", nullptr);
        open("orig.mp4");
        const Timeline::Clip* restored = on(timeline, TrackTypes::MainVideo);
        ASSERT_NE(restored, clip) << row.reversed;
        EXPECT_EQ(timeline->clips.at(restored).sourcePosition, row.position) << row.reversed;
        EXPECT_EQ(timeline->clips.at(restored).sourceDuration, 60000) << row.reversed;
        EXPECT_EQ(timeline->clips.at(restored).reversed, row.reversed);
        requester.remove(timeline);
    }
}

TEST_F(TimelineStabilizationTest, RestabilizingKeepsTimingAndEnvelopesAndReplacesFileAndSettings) {
    const Timeline::Object* timeline = newTimeline("orig.mp4");
    const Stabilization::Object first = settings("stab.mp4");
    request(timeline, on(timeline, TrackTypes::MainVideo), "stab.mp4", &first);
    open("stab.mp4");
    const Timeline::Clip* stabilized = on(timeline, TrackTypes::MainVideo);
    requester.changeClip(stabilized, [&](Timeline::Clip& c) { c.volumeEnvelope = volume({{0.25, 0.3}}); });
    const Timeline::ClipTiming timing = timeline->clips.at(stabilized);
    const long long sourceDuration = stabilized->sourceDuration;

    Stabilization::Object second = settings("stab2.mp4");
    second.smoothing = 30;
    request(timeline, stabilized, "stab2.mp4", &second);
    open("stab2.mp4");
    const Timeline::Clip* again = on(timeline, TrackTypes::MainVideo);
    ASSERT_NE(again, stabilized);
    EXPECT_EQ(again->file, media.byPath("stab2.mp4"));
    EXPECT_EQ(timeline->clips.at(again), timing);
    EXPECT_EQ(again->sourceDuration, sourceDuration);
    expectKeys(keysOf(again->volumeEnvelope), {{0.25, 0.3}}, "kept");
    ASSERT_NE(again->stabilization, nullptr);
    EXPECT_EQ(again->stabilization->smoothing, 30);
    ASSERT_NE(again->stabilization->pathStabilized, nullptr);
    EXPECT_EQ(*again->stabilization->pathStabilized, *again->file->path);
}

TEST_F(TimelineStabilizationTest, FilesOfSeveralTimelinesEachUpdateTheirOwnTimeline) {
    const Timeline::Object* one = newTimeline("orig.mp4");
    const Timeline::Object* two = newTimeline("orig.mp4");
    const Timeline::Clip* clipOne = on(one, TrackTypes::MainVideo);
    const Timeline::Clip* clipTwo = on(two, TrackTypes::MainVideo);
    const Stabilization::Object a = settings("a.mp4"), b = settings("b.mp4");
    request(one, clipOne, "a.mp4", &a);
    request(two, clipTwo, "b.mp4", &b);
    // Both open before the update runs.
    media.finish(media.byPath("a.mp4"), true);
    media.finish(media.byPath("b.mp4"), true);
    pump();
    ASSERT_NE(on(one, TrackTypes::MainVideo), clipOne);
    ASSERT_NE(on(two, TrackTypes::MainVideo), clipTwo);
    EXPECT_EQ(on(one, TrackTypes::MainVideo)->file, media.byPath("a.mp4"));
    EXPECT_EQ(on(two, TrackTypes::MainVideo)->file, media.byPath("b.mp4"));
    EXPECT_EQ(on(two, TrackTypes::LinkedAudio)->file, media.byPath("b.mp4"));
}

TEST_F(TimelineStabilizationTest, AFailedFileOrAClipThatLeftChangesNothing) {
    const Timeline::Object* timeline = newTimeline("orig.mp4");
    const Timeline::Clip* video = on(timeline, TrackTypes::MainVideo);
    const Stabilization::Object stab = settings("stab.mp4");
    request(timeline, video, "stab.mp4", &stab);
    open("stab.mp4", false);
    EXPECT_EQ(on(timeline, TrackTypes::MainVideo), video);

    // The clip (with its linked audio) leaves; a title stays.
    request(timeline, video, "stab2.mp4", &stab);
    requester.edit(timeline, [&](Timeline::Object& w) {
        w.clips.erase(video);
        const ClipShape title = onTrack(TrackTypes::Titles, 'T', 0, 1000);
        w.clips[makeClip(title)] = timingOf(title);
    });
    const Timeline::Object before(*timeline);
    open("stab2.mp4");
    EXPECT_EQ(timeline->clips, before.clips);
    EXPECT_EQ(timeline->links, before.links);
}

}  // namespace
