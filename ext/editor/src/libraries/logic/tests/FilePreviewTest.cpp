#include "PreviewTestSupport.h"

#include <widgets/PreviewProviders/FileStabilizePreviewProvider.h>

#include <interface/Composition/Range.h>
#include <interface/Media/Source.h>

#include <map>

namespace {

using namespace PreviewTest;

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor green(0, 255, 0);

// 64x48 lossless video of one colour at 25 fps with a 440 Hz tone, both
// `seconds` long.
std::string clipWithTone(const std::string& colour, int seconds) {
    const std::string length = std::to_string(seconds);
    return Korvel::Test::MakeWithFfmpeg(
        "preview_" + colour + "_tone.mkv",
        {"-f", "lavfi", "-i", "color=c=" + colour + ":s=64x48:r=25:d=" + length + ",format=rgb24", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000:duration=" + length, "-c:v", "png", "-c:a", "pcm_s16le"});
}

// What a range of the preview plays.
struct Played {
    long long from;
    long long to;
    bool video;
    bool operator==(const Played& other) const { return from == other.from && to == other.to && video == other.video; }
};

std::ostream& operator<<(std::ostream& out, const Played& played) {
    return out << (played.video ? "video" : "audio") << " [" << played.from << ", " << played.to << "]";
}

// Every file that is added or removed, by name, in order.
class FileWatcher : public Media::View<Media::File> {
public:
    FileWatcher() : PubSub::Agent("FileWatcher") { observeAll(); }
    void fileAdded(const Media::File* file) override { log.push_back("add " + (names[file] = nameOf(file))); }
    // The media controller has cleared the file by then.
    void fileRemoved(const Media::File* file) override { log.push_back("remove " + names[file]); }
    std::vector<std::string> log;

private:
    std::map<const Media::File*, std::string> names;
    static std::string nameOf(const Media::File* file) {
        return file->path ? file->path->section('/', -1).toStdString() : std::string();
    }
};

class FilePreviewTest : public Fixture {
protected:
    // The ranges of the preview's composition other than its main range,
    // with what they are linked to, video first.
    template <class T>
    std::vector<Played> played(const Preview::Object<T>& preview, Preview::Controller<T>& controller) {
        const auto* engine = controller.engines().at(&preview);
        const Composition::Object* composition = engine->composition();
        std::vector<Played> result;
        for (const Composition::Range* range : composition->ranges) {
            if (range == composition->range)
                continue;
            const bool video = !engine->Connection::View<Composition::Range, Media::Source<Media::Video>>::connection(range)
                                    .empty();
            const bool audio = !engine->Connection::View<Composition::Range, Media::Source<Media::Audio>>::connection(range)
                                    .empty();
            EXPECT_NE(video, audio) << "one source per range";
            result.push_back({range->from, range->to, video});
        }
        std::sort(result.begin(), result.end(), [](const Played& a, const Played& b) { return a.video > b.video; });
        return result;
    }
    // Waits until the file of the preview's target has opened or failed.
    template <class T>
    bool waitForTarget(const Preview::Object<T>& preview, Preview::Controller<T>& controller) {
        const auto* engine = controller.engines().at(&preview);
        return TestSupport::pumpUntil([engine] { return engine->currentFile() && !engine->currentFile()->isOpening; });
    }
    static Import::Object importOf(const std::string& path) {
        Import::Object item;
        item.location = path;
        return item;
    }

    const std::string redClip = clipWithTone("red", 2);
    const std::string blueClip = clipWithTone("blue", 3);
    const std::string background = picture("background", green);
};

TEST_F(FilePreviewTest, AnImportPlaysItsFileAndFollowsTheItem) {
    FileWatcher files;
    Requester<Import::Object> requester({background}, 4000);
    ASSERT_TRUE(requester.waitForFiles());
    const Import::Object first = importOf(redClip), second = importOf(blueClip);

    requester.setTarget(&first);
    const Composition::Object* composition = requester.preview.composition;
    ASSERT_NE(composition, nullptr) << "published before the file opens";
    ASSERT_TRUE(waitForTarget(requester.preview, imports));
    EXPECT_EQ(played(requester.preview, imports), (std::vector<Played>{{0, 2000, true}, {0, 2000, false}}));
    EXPECT_EQ(composition->range->to, 2000);
    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 1000), red)) << name(at(stream, 1000));
    stop(stream);

    files.log.clear();
    requester.setTarget(&second);
    EXPECT_EQ(requester.preview.composition, composition) << "the same composition";
    EXPECT_TRUE(played(requester.preview, imports).empty()) << "the first item's ranges are gone";
    EXPECT_EQ(files.log, (std::vector<std::string>{"remove preview_red_tone.mkv", "add preview_blue_tone.mkv"}));
    ASSERT_TRUE(waitForTarget(requester.preview, imports));
    EXPECT_EQ(played(requester.preview, imports), (std::vector<Played>{{0, 3000, true}, {0, 3000, false}}));
    stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 1000), blue)) << name(at(stream, 1000));
    stop(stream);

    files.log.clear();
    requester.setTarget(&second);
    EXPECT_TRUE(files.log.empty()) << "the same item opens no new file";
    EXPECT_EQ(requester.preview.composition, composition);

    requester.setTarget(nullptr);
    EXPECT_EQ(requester.preview.composition, nullptr);
    EXPECT_TRUE(played(requester.preview, imports).empty());
    EXPECT_EQ(composition->range->to, 3000) << "the main range keeps its length";
}

TEST_F(FilePreviewTest, ImportsWithoutPictureShowTheBackgroundWhenItHasOpened) {
    const std::string music = ClipTest::steadyTone();
    const Import::Object item = importOf(music);
    {
        Requester<Import::Object> requester({background}, 4000);
        ASSERT_TRUE(requester.waitForFiles());
        requester.setTarget(&item);
        ASSERT_TRUE(waitForTarget(requester.preview, imports));
        EXPECT_EQ(played(requester.preview, imports), (std::vector<Played>{{0, 2000, true}, {0, 2000, false}}));
        const VideoObject* stream = play(requester.preview.composition);
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(near(at(stream, 1000), green)) << name(at(stream, 1000));
        stop(stream);
    }
    {
        Requester<Import::Object> requester({}, 4000);
        requester.setTarget(&item);
        ASSERT_TRUE(waitForTarget(requester.preview, imports));
        EXPECT_EQ(played(requester.preview, imports), (std::vector<Played>{{0, 2000, false}})) << "no background";
    }
}

TEST_F(FilePreviewTest, AnImportedPictureLastsThePreviewsLength) {
    Requester<Import::Object> requester({}, 4000);
    const Import::Object item = importOf(picture("imported", blue));
    requester.setTarget(&item);
    ASSERT_TRUE(waitForTarget(requester.preview, imports));
    EXPECT_EQ(played(requester.preview, imports), (std::vector<Played>{{0, 4000, true}}));
    EXPECT_EQ(requester.preview.composition->range->to, 4000);
}

TEST_F(FilePreviewTest, AFileTargetPlaysItsChosenTracks) {
    struct Case {
        const char* what;
        int video;
        int audio;
        std::vector<Played> expected;
    };
    const Case cases[] = {
        {"both tracks", 0, 0, {{0, 2000, true}, {0, 2000, false}}},
        {"no video track", -1, 0, {{0, 2000, false}}},
        {"no audio track", 0, -1, {{0, 2000, true}}},
        {"a video track the file lacks", 3, 0, {{0, 2000, false}}},
    };
    const Types::String path(QString::fromStdString(redClip));
    for (const Case& c : cases) {
        Requester<Media::FileTarget> requester({}, 0);
        Media::FileTarget target;
        target.path = &path;
        target.mainVideoTrack = c.video;
        target.mainAudioTrack = c.audio;
        requester.setTarget(&target);
        ASSERT_TRUE(waitForTarget(requester.preview, fileTargets)) << c.what;
        EXPECT_EQ(played(requester.preview, fileTargets), c.expected) << c.what;
        if (c.video == 0) {
            const VideoObject* stream = play(requester.preview.composition);
            ASSERT_NE(stream, nullptr) << c.what;
            EXPECT_TRUE(near(at(stream, 500), red)) << c.what << ": " << name(at(stream, 500));
            stop(stream);
        }
    }
}

TEST_F(FilePreviewTest, AFileThatFailsLeavesThePreviewEmpty) {
    Requester<Import::Object> requester({}, 4000);
    const Import::Object item = importOf(Korvel::Test::FixtureFolder() + "/preview_missing.mkv");
    requester.setTarget(&item);
    ASSERT_TRUE(waitForTarget(requester.preview, imports));
    EXPECT_NE(requester.preview.composition, nullptr) << "stays published";
    EXPECT_TRUE(played(requester.preview, imports).empty());
}

TEST_F(FilePreviewTest, TheStabilizationPreviewReopensOnlyForAnotherFileOrTrack) {
    FileWatcher files;
    auto provider = std::make_unique<FileStabilizePreviewProvider>();
    ASSERT_NE(provider->preview(), nullptr);
    const Preview::Object<Media::FileTarget>& preview = *provider->preview();

    provider->open(nullptr, 2000, 0, 0);
    EXPECT_EQ(provider->composition(), nullptr) << "no path, no preview";

    const Types::String path(QString::fromStdString(redClip));
    provider->open(&path, 2000, 0, 0);
    ASSERT_NE(provider->composition(), nullptr);
    ASSERT_TRUE(waitForTarget(preview, fileTargets));
    EXPECT_EQ(played(preview, fileTargets), (std::vector<Played>{{0, 2000, true}, {0, 2000, false}}));
    const VideoObject* stream = play(provider->composition());
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 500), red)) << name(at(stream, 500));
    stop(stream);

    files.log.clear();
    const Types::String samePath(QString::fromStdString(redClip));
    provider->open(&samePath, 2000, 0, 0);
    EXPECT_TRUE(files.log.empty()) << "the same file and tracks";

    provider->open(&samePath, 2000, 0, -1);
    EXPECT_EQ(files.log, (std::vector<std::string>{"remove preview_red_tone.mkv", "add preview_red_tone.mkv"}));
    ASSERT_TRUE(waitForTarget(preview, fileTargets));
    EXPECT_EQ(played(preview, fileTargets), (std::vector<Played>{{0, 2000, true}})) << "no sound track chosen";

    provider->close();
    EXPECT_EQ(provider->composition(), nullptr);
    EXPECT_TRUE(played(preview, fileTargets).empty());

    provider.reset();
    EXPECT_TRUE(fileTargets.engines().empty());
}

}  // namespace
