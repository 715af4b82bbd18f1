// Slide previews made on the task queue from the streams of the real media
// controller: their size and letterbox, the angle they end with when the
// slide is turned while the extraction waits or runs, the kept frame, and
// the black preview of a stream without frames.
#include "SlideshowTestSupport.h"

#include <logic/Slideshow/FrameExtractor.h>

#include <interface/Composition/Object.h>
#include <interface/Connection/View.h>
#include <interface/Media/File.h>
#include <interface/Stream/Object.h>
#include <interface/Task/View.h>
#include <interface/Types/Image.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <QtGui/QColor>

#include <vector>

namespace {

using namespace SlideshowTests;

// The previews that the extractor links to a video, copied while linked.
class Previews : public Connection::View<Media::Video, Types::Image> {
public:
    explicit Previews(const Media::Video* video) : PubSub::Agent("Previews") { addSource(video); }
    void connectionAdded(const Media::Video*, const Types::Image* image) override { images.push_back(*image); }
    using Connection::View<Media::Video, Types::Image>::connectionAdded;
    std::vector<QImage> images;
};

// The preview tasks as the task queue runs them.
class Tasks : public Task::View {
public:
    Tasks() : PubSub::Agent("Tasks") { observeAll(); }
    void taskStarted(const Task::Object* task) override {
        ++started;
        if (onStart)
            onStart();
    }
    using Task::View::taskStarted;
    int started = 0;
    std::function<void()> onStart;
};

// Stream requests for a video.
class StreamAsks : public PubSub::Subscriber<Message::Types::Add<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>> {
public:
    StreamAsks() : PubSub::Agent("StreamAsks") {
        subscribeAll(typeid(Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>).name());
    }
    void notify(const Message::Types::Add<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>&) override {
        ++count;
    }
    int count = 0;
};

bool dark(const QColor& colour) {
    return colour.red() < 20 && colour.green() < 20 && colour.blue() < 20;
}

bool red(const QColor& colour) {
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

// A wide red picture letterboxed flat, or turned upright with bars left
// and right.
bool isUpright(const QImage& image) {
    return red(image.pixelColor(75, 5)) && dark(image.pixelColor(20, 50));
}
bool isFlat(const QImage& image) {
    return dark(image.pixelColor(75, 5)) && red(image.pixelColor(20, 50));
}

class SlidePreviewTest : public testing::Test {
protected:
    const Media::Video* open(const std::string& path) {
        const Media::File* file = stack.chain.open(path);
        return file && file->composition ? file->composition->video : nullptr;
    }
    bool previewCount(const Previews& previews, std::size_t count) {
        return TestSupport::pumpUntil([&] { return previews.images.size() >= count; });
    }

    Stack stack;
    Tasks tasks;
};

TEST_F(SlidePreviewTest, ASlideGetsItsLetterboxedPreviewAndTurnsFromTheKeptFrame) {
    Client client;
    client.addSlides({photo(320, 120, "red")});
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return client.object()->slides.size() == 1 && client.settled(); }));
    const Slideshow::Slide* slide = client.object()->slides.front();
    ASSERT_NE(slide->preview, nullptr);
    EXPECT_EQ(slide->preview->size(), QSize(150, 100));
    EXPECT_TRUE(isFlat(*slide->preview));

    StreamAsks asks;
    const Types::Image* before = slide->preview;
    const QImage flat = *slide->preview;
    client.editSlide(slide, [](Slideshow::Slide& copy) { copy.angle = 90; });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return isUpright(*slide->preview); }));
    EXPECT_EQ(slide->preview, before) << "the engine keeps the picture in its own holder";
    EXPECT_EQ(asks.count, 0) << "a turn works from the kept frame, without a stream";

    client.editSlide(slide, [](Slideshow::Slide& copy) { copy.angle = 0; });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return isFlat(*slide->preview); }));
    EXPECT_EQ(asks.count, 0);
}

TEST_F(SlidePreviewTest, TurnsWhileTheExtractionWaitsOrRunsEndWithTheLastAngle) {
    struct Row {
        const char* when;
        bool whileRunning;
    };
    for (const Row& row : {Row{"waiting for the stream", false}, Row{"running", true}}) {
        const Media::Video* video = open(photo(3200 + row.whileRunning, 1200, "red"));
        ASSERT_NE(video, nullptr);
        Previews previews(video);
        tasks.onStart = nullptr;
        if (row.whileRunning)
            tasks.onStart = [&] {
                tasks.onStart = nullptr;
                stack.slideshows.requestPreview(video, 90);
            };
        stack.slideshows.requestPreview(video, 0);
        if (!row.whileRunning)
            stack.slideshows.requestPreview(video, 90);
        ASSERT_TRUE(previewCount(previews, 1)) << row.when;
        TestSupport::settle();
        ASSERT_EQ(previews.images.size(), 1u) << row.when << ": only the last angle is published";
        EXPECT_TRUE(isUpright(previews.images.back())) << row.when;
    }
}

TEST_F(SlidePreviewTest, AngleTurnsCountStartedQuarters) {
    EXPECT_EQ(Slideshow::FrameExtractor::quarterTurns(0), 0);
    EXPECT_EQ(Slideshow::FrameExtractor::quarterTurns(-90), 0);
    EXPECT_EQ(Slideshow::FrameExtractor::quarterTurns(90), 1);
    EXPECT_EQ(Slideshow::FrameExtractor::quarterTurns(100), 2);
    EXPECT_EQ(Slideshow::FrameExtractor::quarterTurns(270), 3);
}

TEST_F(SlidePreviewTest, AStreamWithoutFramesGivesABlackPreviewAndKeepsNothing) {
    // A video track that holds no frame, beside a second of sound.
    const Media::Video* video = open(Korvel::Test::MakeWithFfmpeg(
        "slide_no_frames.mkv", {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-f", "lavfi", "-i",
                                "color=c=red:s=64x48", "-map", "0:a", "-map", "1:v", "-t", "1", "-frames:v", "0",
                                "-c:v", "mjpeg"}));
    ASSERT_NE(video, nullptr);
    Previews previews(video);
    StreamAsks asks;
    stack.slideshows.requestPreview(video, 0);
    ASSERT_TRUE(previewCount(previews, 1));
    const QImage& black = previews.images.front();
    EXPECT_EQ(black.size(), QSize(150, 100));
    EXPECT_TRUE(dark(black.pixelColor(75, 50)));
    EXPECT_TRUE(dark(black.pixelColor(5, 5)));
    const int streams = asks.count;
    EXPECT_GE(streams, 1);

    stack.slideshows.requestPreview(video, 90);
    ASSERT_TRUE(previewCount(previews, 2));
    EXPECT_GT(asks.count, streams) << "no frame was kept, so the next request reads a stream again";
}

}  // namespace
