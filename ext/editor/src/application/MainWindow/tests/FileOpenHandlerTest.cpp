#include "MainWindowFixture.h"

#include <view/Timeline/TimelineWidget.h>

#include <interface/Media/File.h>
#include <interface/Message/Types/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <chrono>
#include <typeinfo>
#include <vector>

namespace {

using namespace std::chrono_literals;

QString fixture(const char* name) { return QString::fromStdString(Korvel::Test::Fixture(name)); }

// Follows the project timeline as another view would: notes the files it
// adds and the change requests of the timeline and its clips, and edits
// its clips.
class TimelineWatch : public Timeline::View,
                      public PubSub::Subscriber<Timeline::FileAddingNotification,
                                                Message::Types::Change<Timeline::Object>,
                                                Message::Types::Change<Timeline::Clip>> {
public:
    explicit TimelineWatch(const Timeline::Object* timeline) : PubSub::Agent("FileOpenHandlerTest::Watch") {
        timelineObserve(timeline);
        subscribe(timeline);
        subscribeAll(typeid(Timeline::Clip).name());
    }
    void notify(const Timeline::FileAddingNotification& n) override { files.push_back(n.file); }
    void notify(const Message::Types::Change<Timeline::Object>&) override { ++timelineChanges; }
    void notify(const Message::Types::Change<Timeline::Clip>&) override { ++clipChanges; }

    // Points the clips at another file, as relinking a clip does.
    void relink(const std::vector<const Timeline::Clip*>& clips, const Media::File* file, bool broken = false) {
        for (const Timeline::Clip* clip : clips) {
            auto chain = clipChange(clip);
            chain->file = file;
            chain->broken = broken;
        }
    }

    std::vector<const Media::File*> files;
    // Requests, whoever sent them.
    int timelineChanges = 0;
    int clipChanges = 0;
};

class FileOpenHandlerTest : public MainWindowTests::MainWindowFixture {
protected:
    std::vector<const Timeline::Clip*> clips() const {
        std::vector<const Timeline::Clip*> found;
        for (const auto& entry : timeline()->clips)
            found.push_back(entry.first);
        return found;
    }
    // Adds a file through the window and waits until it has opened or failed.
    const Media::File* addAndWait(TimelineWatch& watch, const QString& path) {
        const size_t before = watch.files.size();
        window->addFile(path);
        if (!TestSupport::pumpUntil([&] { return watch.files.size() > before && !watch.files.back()->isOpening; }))
            return nullptr;
        return watch.files.back();
    }
    // The video and audio clips of a good file, placed.
    void placeVideoFile() {
        addClip(fixture("h264_aac.mp4"));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 2; }));
    }
    // Whether a box comes, or another one after those shown, within a second.
    bool boxWithinASecond(size_t shownBefore) {
        return TestSupport::waitUntil([&] { return boxes.shown.size() > shownBefore; }, 1000ms);
    }
};

TEST_F(FileOpenHandlerTest, ThreeFilesWithOneBrokenGiveOneReportOnceAllHaveOpened) {
    TimelineWatch watch(timeline());
    bool openingAtReport = true;
    boxes.answer(QStringLiteral("OK"), [&] {
        openingAtReport = false;
        for (const Media::File* file : watch.files)
            openingAtReport = openingAtReport || file->isOpening;
    });
    child<TimelineWidget>("timeline")->addFiles(
        {fixture("h264_aac.mp4"), fixture("truncated.mp4"), fixture("vp9_opus.webm")});

    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !boxes.shown.empty(); }));
    EXPECT_FALSE(openingAtReport);
    ASSERT_EQ(watch.files.size(), 3u);
    EXPECT_TRUE(watch.files[1]->isFailed);
    EXPECT_EQ(boxes.shown.front().title, QStringLiteral("Can't open files"));
    EXPECT_EQ(boxes.shown.front().text, QStringLiteral("Some of the files can't be opened."));
    // The detail names the broken file with the media engine's reason.
    const QString detail = boxes.shown.front().detail;
    const QString prefix = fixture("truncated.mp4") + QStringLiteral(": ");
    EXPECT_TRUE(detail.startsWith(prefix)) << detail.toStdString();
    EXPECT_FALSE(detail.contains(QLatin1Char('\n'))) << "one line for the one broken file: " << detail.toStdString();
    EXPECT_GT(detail.size(), prefix.size() + 5) << detail.toStdString();
    EXPECT_FALSE(detail.endsWith(QStringLiteral("it can't be read"))) << detail.toStdString();
    EXPECT_FALSE(boxWithinASecond(1)) << "reported twice";
    EXPECT_GE(clipCount(), 2);
    for (const Timeline::Clip* clip : clips())
        EXPECT_FALSE(clip->broken);
}

// A transport stream cut before its only key frame: no picture can be
// decoded. The user is told which file and why, and its sound comes onto the
// timeline as a good clip of its own, without a black video clip.
TEST_F(FileOpenHandlerTest, AVideoWithoutAPictureToDecodeIsReportedAndItsSoundIsAdded) {
    TimelineWatch watch(timeline());
    boxes.answer(QStringLiteral("OK"));
    const QString path = fixture("keyless.ts");
    child<TimelineWidget>("timeline")->addFiles({path});

    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(boxes.shown.front().title, QStringLiteral("Can't open files"));
    EXPECT_EQ(boxes.shown.front().text, QStringLiteral("Some of the files can't be opened."));
    EXPECT_EQ(boxes.shown.front().detail,
              path + QStringLiteral(": Can not decode a picture of the video stream; only its sound is used"));
    ASSERT_EQ(watch.files.size(), 1u);
    const Media::File* file = watch.files.front();
    EXPECT_FALSE(file->isFailed);
    EXPECT_TRUE(file->videoTracks.empty());
    EXPECT_EQ(file->audioTracks.size(), 1u);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 1; }));
    const auto& [clip, timing] = *timeline()->clips.begin();
    EXPECT_EQ(clip->type, Timeline::Clip::Audio);
    EXPECT_EQ(clip->file, file);
    EXPECT_FALSE(clip->broken);
    EXPECT_GT(timing.duration, 7500) << "ms of the file's sound";
    EXPECT_FALSE(boxWithinASecond(1)) << "reported twice";
    EXPECT_EQ(clipCount(), 1);
}

struct AnswerCase {
    const char* name;
    const char* button;
    bool removes;
};

class FileOpenHandlerAnswerTest : public FileOpenHandlerTest, public testing::WithParamInterface<AnswerCase> {};

// A video clip relinked to a sound file, which has no video track: the
// sound file's clips are reported with the choice, its own audio clip too.
TEST_P(FileOpenHandlerAnswerTest, TheAnswerAppliesToTheClipsOfTheFile) {
    const AnswerCase& c = GetParam();
    TimelineWatch watch(timeline());
    ASSERT_NO_FATAL_FAILURE(placeVideoFile());
    std::vector<const Timeline::Clip*> video;
    for (const Timeline::Clip* clip : clips())
        if (clip->type == Timeline::Clip::Video)
            video.push_back(clip);
    ASSERT_EQ(video.size(), 1u);

    boxes.answer(QString::fromLatin1(c.button));
    // The report comes 500 ms after the sound file opened; the relink is in
    // place long before.
    addClip(fixture("tone.wav"));
    ASSERT_EQ(clipCount(), 3);
    const Media::File* sound = watch.files.back();
    ASSERT_FALSE(sound->isFailed);
    std::vector<const Timeline::Clip*> soundClips = video;
    for (const Timeline::Clip* clip : clips())
        if (clip->file == sound)
            soundClips.push_back(clip);
    ASSERT_EQ(soundClips.size(), 2u);
    const int timelineChanges = watch.timelineChanges;
    const int clipChanges = watch.clipChanges;
    watch.relink(video, sound);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !boxes.shown.empty(); }));
    TestSupport::settle();

    EXPECT_NE(boxes.shown.front().text.indexOf(QStringLiteral("Remove unopened files")), -1);
    EXPECT_EQ(watch.clipChanges - clipChanges, 1 + 2) << "the relink, then each clip marked broken";
    if (c.removes) {
        EXPECT_EQ(watch.timelineChanges - timelineChanges, 1);
        for (const Timeline::Clip* clip : soundClips)
            EXPECT_EQ(timeline()->clips.count(clip), 0u);
        window->executeUndo();
        EXPECT_EQ(clipCount(), 3) << "one undo step brings the clips back";
    } else {
        EXPECT_EQ(watch.timelineChanges - timelineChanges, 0);
        ASSERT_EQ(clipCount(), 3);
        for (const Timeline::Clip* clip : soundClips)
            EXPECT_TRUE(clip->broken);
        // A later run does not ask again.
        addClip(fixture("mjpeg.avi"));
        EXPECT_FALSE(boxWithinASecond(1));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, FileOpenHandlerAnswerTest,
                         testing::Values(AnswerCase{"Keep", "Keep", false}, AnswerCase{"Remove", "Remove", true}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(FileOpenHandlerTest, RemoveTakesTheClipsOfABrokenFileOffInOneTimelineChange) {
    TimelineWatch watch(timeline());
    ASSERT_NO_FATAL_FAILURE(placeVideoFile());
    const std::vector<const Timeline::Clip*> placed = clips();

    boxes.answer(QStringLiteral("Remove"));
    const Media::File* broken = addAndWait(watch, fixture("truncated.mp4"));
    ASSERT_NE(broken, nullptr);
    ASSERT_TRUE(broken->isFailed);
    const int timelineChanges = watch.timelineChanges;
    watch.relink(placed, broken);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !boxes.shown.empty(); }));
    TestSupport::settle();

    EXPECT_EQ(clipCount(), 0);
    EXPECT_EQ(watch.timelineChanges - timelineChanges, 1);
    window->executeUndo();
    EXPECT_EQ(clipCount(), 2);
}

// The broken file's clips: already marked broken, or deleted before the
// report. The report asks the timeline nothing; it tells of the file,
// with only an OK button, when no clip uses it.
struct QuietCase {
    const char* name;
    bool deleteClips;
    // The requests the test itself sends.
    int clipChanges;
    int timelineChanges;
};

class FileOpenHandlerQuietTest : public FileOpenHandlerTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(FileOpenHandlerQuietTest, NothingIsAskedOfTheTimeline) {
    const QuietCase& c = GetParam();
    TimelineWatch watch(timeline());
    ASSERT_NO_FATAL_FAILURE(placeVideoFile());
    const std::vector<const Timeline::Clip*> placed = clips();

    if (c.deleteClips)
        boxes.answer(QStringLiteral("OK"));
    const Media::File* broken = addAndWait(watch, fixture("truncated.mp4"));
    ASSERT_NE(broken, nullptr);
    ASSERT_TRUE(broken->isFailed);
    const int timelineChanges = watch.timelineChanges;
    const int clipChanges = watch.clipChanges;
    if (c.deleteClips)
        watch.timelineChange(timeline())->clips.clear();
    else
        watch.relink(placed, broken, true);
    EXPECT_EQ(boxWithinASecond(0), c.deleteClips);
    if (c.deleteClips) {
        EXPECT_EQ(boxes.shown.front().text, QStringLiteral("Some of the files can't be opened."));
    }
    TestSupport::settle();

    EXPECT_EQ(watch.timelineChanges - timelineChanges, c.timelineChanges);
    EXPECT_EQ(watch.clipChanges - clipChanges, c.clipChanges);
    EXPECT_FALSE(boxWithinASecond(boxes.shown.size())) << "reported again";
}

INSTANTIATE_TEST_SUITE_P(Cases, FileOpenHandlerQuietTest,
                         testing::Values(QuietCase{"ClipsAlreadyBroken", false, 2, 0},
                                         QuietCase{"ClipsDeleted", true, 0, 1}),
                         [](const testing::TestParamInfo<QuietCase>& info) { return info.param.name; });

}  // namespace
