#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Timeline/ProgressEngine.h>
#include <logic/Timeline/SourceProvider.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Report/Progress.h>
#include <interface/Report/Reporter.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;

// What the timeline controller tells about the files it adds.
class FileNotes : public PubSub::Subscriber<Timeline::FileAddingNotification, Timeline::UserFileAnalyzedNotification> {
public:
    FileNotes() : PubSub::Agent("FileNotes") {
        subscribeAll(typeid(Timeline::Object).name());
        subscribeAll(typeid(Media::File).name());
    }
    void notify(const Timeline::FileAddingNotification& n) override { adding.push_back(n.file); }
    void notify(const Timeline::UserFileAnalyzedNotification& n) override { analysed.push_back(n.object); }

    std::vector<const Media::File*> adding;
    std::vector<const Media::File*> analysed;
};

// Takes every progress report that is asked for, as the progress window's
// owner does, and lets a test cancel one.
class ProgressOwner : public Report::Reporter {
public:
    ProgressOwner() : PubSub::Agent("ProgressOwner") { owner.adder.subscribeAll(typeName()); }
    void cancel(const Report::Progress* progress) { change(progress)->isCanceled = true; }
    std::vector<const Report::Progress*> held() const {
        std::vector<const Report::Progress*> result;
        for (const auto& entry : objects)
            if (entry.second)
                result.push_back(entry.first);
        return result;
    }
};

// The files that the media controller holds.
class FileCensus : public Media::View<Media::File> {
public:
    FileCensus() : PubSub::Agent("FileCensus") {}
    std::set<const Media::File*> held() { return enumerateAll(); }
};

class TimelineFileAddTest : public testing::Test {
public:
    const Timeline::Object* newTimeline() {
        auto* timeline = new Timeline::Object;
        requester.add(timeline);
        return timeline;
    }
    void drop(const Timeline::Object* timeline, const std::string& fixture, long long position) {
        paths.emplace_back(QString::fromStdString(Korvel::Test::Fixture(fixture)));
        Timeline::FileAddRequest request(timeline);
        request.path = &paths.back();
        request.position = position;
        PubSub::publish(request);
    }
    static std::vector<const Timeline::Clip*> onTrack(const Timeline::Object* timeline, TrackType track) {
        std::vector<const Timeline::Clip*> found;
        for (const auto& entry : timeline->trackTiming(track))
            found.push_back(entry.second);
        return found;
    }
    static long long start(const Timeline::Object* timeline, const Timeline::Clip* clip) {
        return timeline->clips.at(clip).timestamp;
    }
    // Every clip's range lies where the clip lies, in the composition, and
    // its source plays the clip's part of its file's stream.
    void expectInStep(const Timeline::Object* timeline) {
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition != nullptr; }));
        for (const auto& [clip, timing] : timeline->clips) {
            ASSERT_NE(clip->previewRange, nullptr);
            EXPECT_EQ(timeline->composition->ranges.count(clip->previewRange), 1u);
            EXPECT_EQ(clip->previewRange->from, timing.timestamp);
            EXPECT_EQ(clip->previewRange->to, timing.timestamp + timing.duration);
            EXPECT_EQ(clip->previewRange->level, timing.track);
            const long long base = clip->file->composition->range->from;
            if (clip->type == Timeline::Clip::Video) {
                const auto* source = controller.sources().videoSourceOf(clip);
                ASSERT_NE(source, nullptr);
                EXPECT_EQ(source->source, clip->file->videoTracks.front());
                EXPECT_EQ(source->from, base + timing.sourcePosition);
                EXPECT_EQ(source->to, base + timing.sourcePosition + timing.duration);
            } else {
                const auto* source = controller.sources().audioSourceOf(clip);
                ASSERT_NE(source, nullptr);
                EXPECT_EQ(source->source, clip->file->audioTracks.front());
                EXPECT_EQ(source->from, base + timing.sourcePosition);
                EXPECT_EQ(source->to, base + timing.sourcePosition + timing.duration);
            }
        }
        long long total = 0;
        for (const auto& [clip, timing] : timeline->clips)
            total = std::max(total, timing.timestamp + timing.duration + timing.transitionHalf);
        EXPECT_EQ(timeline->composition->range->to, total);
    }

    CompositionTest::Chain chain;
    Timeline::Controller controller;
    Requester requester;
    PipCatalogue catalogue;
    FileNotes notes;
    ProgressOwner progress;
    std::deque<Types::String> paths;
};

TEST_F(TimelineFileAddTest, DroppedFilesAreParsedOncePlacedLinkedAndComposed) {
    const Timeline::Object* timeline = newTimeline();
    drop(timeline, "h264_aac.mp4", -1);
    drop(timeline, "vp9_opus.webm", -1);
    drop(timeline, "mjpeg.avi", -1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 6; }));

    EXPECT_EQ(notes.adding.size(), 3u);
    EXPECT_EQ(notes.analysed.size(), 3u);
    const auto videos = onTrack(timeline, TrackTypes::MainVideo);
    const auto audios = onTrack(timeline, TrackTypes::LinkedAudio);
    ASSERT_EQ(videos.size(), 3u);
    ASSERT_EQ(audios.size(), 3u);
    // Appended one after the other, each file's audio linked under its video.
    long long expected = 0;
    for (std::size_t i = 0; i < videos.size(); ++i) {
        EXPECT_EQ(start(timeline, videos[i]), expected) << "video " << i;
        expected += timeline->clips.at(videos[i]).duration;
        EXPECT_EQ(timeline->links.at(audios[i]).master, videos[i]) << "audio " << i;
        EXPECT_EQ(audios[i]->file, videos[i]->file);
        EXPECT_EQ(timeline->clips.at(audios[i]).timestamp, start(timeline, videos[i]));
    }
    EXPECT_EQ(QString(*videos[0]->file->path).endsWith("h264_aac.mp4"), true);
    EXPECT_EQ(QString(*videos[2]->file->path).endsWith("mjpeg.avi"), true);
    expectInStep(timeline);

    // A drop inside the first clip goes to the start of the second one,
    // which moves behind it; sources stay, ranges follow.
    const long long second = start(timeline, videos[1]);
    drop(timeline, "mjpeg.avi", second - 500);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 8; }));
    const auto after = onTrack(timeline, TrackTypes::MainVideo);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(start(timeline, after[1]), second);
    EXPECT_NE(after[1], videos[1]);
    EXPECT_EQ(after[2], videos[1]);
    expectInStep(timeline);
}

TEST_F(TimelineFileAddTest, TrimsAndTransitionsKeepSourcesRangesAndTransitionRangesInStep) {
    const Timeline::Object* timeline = newTimeline();
    drop(timeline, "h264_aac.mp4", -1);
    drop(timeline, "vp9_opus.webm", -1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 4; }));
    const auto videos = onTrack(timeline, TrackTypes::MainVideo);
    const Timeline::Clip* a = videos[0];
    const Timeline::Clip* b = videos[1];

    // Trim A's head and tail: its source follows, B moves up behind it.
    requester.edit(timeline, [&](Timeline::Object& w) {
        w.clips.at(a).sourcePosition = 300;
        w.clips.at(a).duration = 1200;
    });
    EXPECT_EQ(start(timeline, b), 1200);
    expectInStep(timeline);

    Timeline::TransitionAddRequest request(timeline);
    request.clip = a;
    request.transition = new Transition::Object("Fade");
    request.halfDuration = 400;
    PubSub::publish(request);
    ASSERT_EQ(timeline->clips.at(a).transitionHalf, 400);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition != nullptr; }));

    // A transition range around A's end; A's trimmed tail fills its half,
    // B has no trimmed head, so its first frame is frozen before it.
    const long long end = 1200;
    const Composition::Range* around = nullptr;
    const Composition::Range* frozen = nullptr;
    for (const Composition::Range* range : timeline->composition->ranges) {
        if (range->from == end - 400 && range->to == end + 400 && range->level == TrackTypes::MainVideo)
            around = range;
        if (const auto* copy = controller.sources().videoSourceOf(range); copy && copy->repeatFirstFrame)
            frozen = range;
    }
    ASSERT_NE(around, nullptr);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->from, end - 400);
    EXPECT_EQ(frozen->to, end);
    EXPECT_EQ(controller.sources().videoSourceOf(frozen)->source, b->file->videoTracks.front());
    EXPECT_EQ(a->previewRange->to, end + 400) << "A plays its trimmed tail through the transition";
    // The linked audio crossfades over the same span.
    std::size_t crossfades = 0;
    for (const Composition::Range* range : timeline->composition->ranges)
        if (range->from == end - 400 && range->to == end + 400 && range->level == TrackTypes::LinkedAudio)
            ++crossfades;
    EXPECT_EQ(crossfades, 1u);
}

TEST_F(TimelineFileAddTest, ACancelledBatchAddsNothing) {
    const Timeline::Object* timeline = newTimeline();
    drop(timeline, "h264_aac.mp4", -1);
    drop(timeline, "vp9_opus.webm", -1);
    // No file has opened before the event loop runs: the batch step shows
    // the progress.
    controller.scheduledClipAdd();
    ASSERT_EQ(progress.held().size(), 1u);
    EXPECT_EQ(progress.held().front()->total, 2);
    EXPECT_EQ(QString(*progress.held().front()->label), "Analysing file 0 of 2. Please Wait.");

    progress.cancel(progress.held().front());
    ProviderTests::pumpFor(300);

    EXPECT_TRUE(progress.held().empty());
    EXPECT_TRUE(timeline->clips.empty());
    const std::set<const Media::File*> held = FileCensus().held();
    for (const Media::File* file : notes.adding)
        EXPECT_EQ(held.count(file), 0u) << "a cancelled file stays with the media controller";
}

TEST_F(TimelineFileAddTest, AnUnreadableFileIsReportedAndSkipped) {
    const Timeline::Object* timeline = newTimeline();
    drop(timeline, "h264_aac.mp4", -1);
    drop(timeline, "text.mp4", -1);
    drop(timeline, "tone.wav", -1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 3; }));
    ProviderTests::pumpFor(50);

    ASSERT_EQ(notes.adding.size(), 3u);
    EXPECT_TRUE(notes.adding[1]->isFailed) << "the failure is there for the file's watcher to report";
    EXPECT_EQ(notes.analysed.size(), 3u);
    EXPECT_EQ(timeline->clips.size(), 3u);
    EXPECT_EQ(onTrack(timeline, TrackTypes::MainAudio).size(), 1u);
    for (const auto& entry : timeline->clips)
        EXPECT_NE(entry.first->file, notes.adding[1]);
    expectInStep(timeline);
}

TEST_F(TimelineFileAddTest, FilesOfOneBatchGoToTheTimelineEachWasAskedFor) {
    const Timeline::Object* first = newTimeline();
    const Timeline::Object* second = newTimeline();
    drop(first, "h264_aac.mp4", -1);
    drop(second, "tone.wav", -1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return first->clips.size() == 2 && second->clips.size() == 1; }));

    EXPECT_EQ(onTrack(first, TrackTypes::MainVideo).size(), 1u);
    EXPECT_EQ(onTrack(second, TrackTypes::MainAudio).size(), 1u);
    EXPECT_EQ(second->clips.begin()->first->timeline, second);
}

// Two timelines with a transition each: rebuilding one never takes the
// other's transition range or pooled ranges.
TEST_F(TimelineFileAddTest, TransitionsAndPooledRangesStayWithTheirOwnTimeline) {
    std::vector<const Timeline::Object*> timelines;
    for (int i = 0; i < 2; ++i) {
        auto* timeline = new Timeline::Object;
        Clips clips = place(*timeline, {mainClip('A', 0, 2000, 300), mainClip('B', 2000, 2000)});
        const_cast<Timeline::Clip*>(clips.at('A'))->transition = new Transition::Object("Fade");
        requester.add(timeline);
        timelines.push_back(timeline);
    }
    for (const Timeline::Object* timeline : timelines)
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition != nullptr; }));
    const auto transitionRange = [](const Timeline::Object* timeline) -> const Composition::Range* {
        for (const Composition::Range* range : timeline->composition->ranges)
            if (range->from == 1700 && range->to == 2300 && range->level == TrackTypes::MainVideo)
                return range;
        return nullptr;
    };
    const Composition::Range* kept = transitionRange(timelines[1]);
    ASSERT_NE(kept, nullptr);

    // Rebuilds of the first timeline.
    const Timeline::Clip* b = onTrack(timelines[0], TrackTypes::MainVideo).back();
    requester.edit(timelines[0], [&](Timeline::Object& w) { w.clips.at(b).duration = 1500; });
    requester.edit(timelines[0], [&](Timeline::Object& w) { w.clips.at(b).duration = 1000; });
    requester.edit(timelines[1], [&](Timeline::Object& w) {
        w.clips.at(onTrack(timelines[1], TrackTypes::MainVideo).back()).duration = 1800;
    });

    EXPECT_EQ(transitionRange(timelines[1]), kept) << "the other timeline's rebuild took the transition's range";
    for (const Timeline::Object* timeline : timelines)
        for (const Composition::Range* range : timeline->composition->ranges)
            EXPECT_TRUE(range->parent == timeline->composition || range == timeline->composition->range)
                << "a range of another composition";

    // Removing a timeline gives back every range made for its composition.
    const Composition::Object* gone = timelines[0]->composition;
    requester.remove(timelines[0]);
    EXPECT_EQ(controller.sources().generatedRangeCount(gone), 0u);
    EXPECT_GT(controller.sources().generatedRangeCount(timelines[1]->composition), 0u);
}

}  // namespace
