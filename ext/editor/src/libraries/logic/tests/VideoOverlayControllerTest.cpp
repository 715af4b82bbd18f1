#include <logic/Overlay/StickerData.h>
#include <logic/Overlay/StickerStreams.h>
#include <logic/Overlay/VideoOverlayController.h>
#include <logic/Overlay/VideoOverlayControllerEngine.h>
#include <logic/Resource/Controller.h>

#include <interface/Overlay/Preset.h>
#include <interface/Types/String.h>

#include <titlelayer/RelativeTimeMediator.h>
#include <titlelayer/VideoItem.h>

#include <basekit/Exception.h>
#include <engine/IStreamVideo.h>
#include <engine/PixFmt.h>
#include <engine/ProcException.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>
#include <engine/core/Statistics.h>
#include <engine/frames/DataVideoFF.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <boost/intrusive_ptr.hpp>

#include <NumberedFrames.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Korvel::Proc::IDataVideo;
using Korvel::Proc::IStream;
using Korvel::Proc::IStreamVideo;
using Engine = VideoOverlayController::Engine;

constexpr long long FRAME = NumberedFrames::FRAME;
constexpr int FRAMES = NumberedFrames::FRAMES;  // 4 s: intro 1 s, loop 2 s, outro 1 s
constexpr long long STREAM = FRAMES * FRAME;
constexpr int SIDE = NumberedFrames::SIDE;
const char* const STICKER = "resource=clip;intro=1000;loop=2000;outro=1000;count=2";

using Numbered = NumberedFrames;

// The frame index an item shows, -1 for a transparent picture, -2 for none.
int shownFrame(const VideoItem& item) {
    const QPixmap pixmap = item.pixmap();
    if (pixmap.isNull())
        return -2;
    const QColor colour = pixmap.toImage().pixelColor(1, 1);
    if (colour.alpha() == 0)
        return -1;
    EXPECT_EQ(colour.green(), 200);
    EXPECT_EQ(colour.red(), 10);
    return colour.blue();
}

// The stream position (µs) for `time` on an item of `duration` ms whose
// sticker video lasts STREAM µs.
long long mapped(const char* data, int duration, long long time) {
    VideoItem item(QSizeF(SIDE, SIDE), nullptr);
    RelativeTimeMediator mediator(nullptr);
    const auto engine = std::make_shared<Engine>(nullptr, std::make_shared<StickerStreams>(), &item,
                                                 StickerData::parse(data));
    if (duration >= 0)
        engine->setTimings(&mediator, duration);
    return engine->mapCurrentTime(time, STREAM);
}

TEST(VideoOverlayControllerTest, ItemTimeMapsToStreamTimeThroughIntroLoopsAndOutro) {
    const char* const EXACT = STICKER;  // sections of 1 s, 2 s and 1 s, at least 2 loops
    const char* const MANY = "resource=clip;intro=1000;loop=2000;outro=1000;count=5";
    const char* const NO_LOOP = "resource=clip;intro=1000;outro=1000;count=3";
    const char* const TINY_LOOP = "resource=clip;intro=1000;loop=2000;outro=1000;count=100000";
    const struct {
        const char* data;
        int duration;  // -1: never timed
        long long time;
        long long position;
    } cases[] = {
        // 10 s: 4 loops at their own speed.
        {EXACT, 10000, 0, 0},
        {EXACT, 10000, 999, 999000},
        {EXACT, 10000, 1000, 1000000},  // end of the intro
        {EXACT, 10000, 2999, 2999000},
        {EXACT, 10000, 3000, 1000000},  // each loop wraps to the loop's start
        {EXACT, 10000, 5000, 1000000},
        {EXACT, 10000, 7000, 1000000},
        {EXACT, 10000, 8999, 2999000},
        {EXACT, 10000, 9000, 3000000},  // start of the outro
        {EXACT, 10000, 9500, 3500000},
        {EXACT, 10000, 10000, 4000000},  // the end
        // 6 s: the two loops of count.
        {EXACT, 6000, 3000, 1000000},
        {EXACT, 6000, 4999, 2999000},
        {EXACT, 6000, 5000, 3000000},
        {EXACT, 6000, 6000, 4000000},
        // 3 s: two loops, squeezed to half speed.
        {EXACT, 3000, 0, 0},
        {EXACT, 3000, 499, 998000},
        {EXACT, 3000, 500, 1000000},
        {EXACT, 3000, 1499, 2998000},
        {EXACT, 3000, 1500, 1000000},
        {EXACT, 3000, 1600, 1200000},
        {EXACT, 3000, 2500, 3000000},
        {EXACT, 3000, 3000, 4000000},
        // 11 s: 4 loops (not 5) stretched by 1.1.
        {EXACT, 11000, 1100, 1000000},
        {EXACT, 11000, 3299, 2999000},
        {EXACT, 11000, 3300, 1000000},
        {EXACT, 11000, 9899, 2999000},
        {EXACT, 11000, 9900, 3000000},
        {EXACT, 11000, 11000, 4000000},
        // 10 s with at least 5 loops: squeezed to 10/12.
        {MANY, 10000, 833, 1000000},
        {MANY, 10000, 2500, 1000000},
        {MANY, 10000, 9167, 3000000},
        {MANY, 10000, 10000, 4000000},
        // Without a loop the whole video is stretched once over the item.
        {NO_LOOP, 4000, 0, 0},
        {NO_LOOP, 4000, 2000, 2000000},
        {NO_LOOP, 8000, 2000, 1000000},
        {NO_LOOP, 8000, 8000, 4000000},
        {"resource=clip;loop=-5", 8000, 6000, 3000000},
        // Untimed or timed to nothing: the middle.
        {EXACT, -1, 700, 2000000},
        {EXACT, 0, 700, 2000000},
        {NO_LOOP, 0, 700, 2000000},
        // A loop squeezed below half a millisecond shows the loop's start.
        {TINY_LOOP, 1000, 0, 1000000},
        {TINY_LOOP, 1000, 500, 1000000},
        {TINY_LOOP, 1000, 999, 1000000},
        {TINY_LOOP, 1000, 1000, 4000000},
        // Intro and outro alone never fit: the loop fills the item.
        {"resource=clip;intro=0;loop=4000;outro=0", 1000, 500, 2000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " on " + std::to_string(c.duration) + " ms at " + std::to_string(c.time));
        EXPECT_EQ(mapped(c.data, c.duration, c.time), c.position);
    }
}

class StickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = std::make_unique<VideoOverlayController>();
        VideoOverlayController::registerItem(&item, STICKER);
        VideoOverlayController::setItemDuration(&item, &mediator, 10000);
        mediator.setRelativeRange(0, 10000);
    }

    int frameAt(int time) {
        mediator.setCurrentTime(time);
        return shownFrame(item);
    }

    std::unique_ptr<VideoOverlayController> controller;
    VideoItem item{QSizeF(SIDE, SIDE), nullptr};
    RelativeTimeMediator mediator{nullptr};
    boost::intrusive_ptr<Numbered> stream = new Numbered;
};

TEST_F(StickerTest, ItemShowsTheFrameOfTheLentStreamAtTheMappedTime) {
    EXPECT_EQ(shownFrame(item), -2) << "no still image and no clock yet";
    EXPECT_EQ(frameAt(500), -1) << "no stream lent";
    EXPECT_EQ(item.pixmap().size(), QSize(SIDE, SIDE));

    controller->useStream("clip", stream);
    const struct {
        int time;
        int frame;
    } cases[] = {
        {0, 0}, {999, 24}, {1000, 25}, {2999, 74}, {3000, 25}, {4000, 50}, {9000, 75}, {9500, 87},
        {10000, 87},  // the stream's end: reading forward finds nothing, the frame stays
        {20, 0},      // a jump back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(frameAt(c.time), c.frame);
    }

    controller->releaseStream("clip");
    EXPECT_EQ(frameAt(1000), -1);
    controller->useStream("other", stream);
    EXPECT_EQ(frameAt(1000), -1) << "another resource's stream";
}

TEST_F(StickerTest, ALentStreamReplacesThePreviousOneAndNullIsRefused) {
    boost::intrusive_ptr<Numbered> first = new Numbered;
    controller->useStream("clip", first);
    controller->useStream("clip", stream);
    first->failSeeks = true;
    EXPECT_EQ(frameAt(1000), 25);

    EXPECT_THROW(controller->useStream("clip", nullptr), std::invalid_argument);
    EXPECT_EQ(frameAt(1000), -1) << "a refused stream leaves the resource without one";
}

TEST_F(StickerTest, ReadErrorsKeepThePicture) {
    controller->useStream("clip", stream);
    EXPECT_EQ(frameAt(1000), 25);
    stream->failSeeks = true;
    EXPECT_EQ(frameAt(0), 25);
    stream->failSeeks = false;
    EXPECT_EQ(frameAt(0), 0);
}

TEST_F(StickerTest, RemovedOrDestroyedItemsNoLongerFollowTheClock) {
    controller->useStream("clip", stream);
    EXPECT_EQ(frameAt(1000), 25);
    controller->removeItem(&item);
    EXPECT_EQ(frameAt(0), 25);

    auto* other = new VideoItem(QSizeF(SIDE, SIDE), nullptr);
    VideoOverlayController::registerItem(other, STICKER);
    VideoOverlayController::setItemDuration(other, &mediator, 10000);
    mediator.setCurrentTime(1000);
    EXPECT_EQ(shownFrame(*other), 25);
    delete other;
    mediator.setCurrentTime(0);  // must not reach the deleted item
    controller->removeItem(other);
}

TEST_F(StickerTest, DestroyingTheControllerWithRegisteredItemsIsSafe) {
    controller->useStream("clip", stream);
    EXPECT_EQ(frameAt(1000), 25);
    controller.reset();
    EXPECT_EQ(frameAt(0), 25) << "the engine was dropped with its controller";
    EXPECT_EQ(stream->GetRefCount(), 1) << "the lent stream was released";

    // Registration and timing without a controller do nothing.
    VideoItem late(QSizeF(SIDE, SIDE), nullptr);
    VideoOverlayController::registerItem(&late, STICKER);
    VideoOverlayController::setItemDuration(&late, &mediator, 10000);
    mediator.setCurrentTime(1000);
    EXPECT_EQ(shownFrame(late), -2);
}

TEST_F(StickerTest, ItemsDestroyedAfterTheirControllerAreSafe) {
    auto* item2 = new VideoItem(QSizeF(SIDE, SIDE), nullptr);
    VideoOverlayController::registerItem(item2, STICKER);
    controller.reset();
    controller = std::make_unique<VideoOverlayController>();
    delete item2;  // its engine went with the first controller
    VideoOverlayController::registerItem(&item, STICKER);
    VideoOverlayController::setItemDuration(&item, &mediator, 10000);
    controller->useStream("clip", stream);
    EXPECT_EQ(frameAt(1000), 25);
}

TEST_F(StickerTest, RegistrationGoesToTheLatestController) {
    auto second = std::make_unique<VideoOverlayController>();
    second->useStream("clip", stream);
    VideoItem other(QSizeF(SIDE, SIDE), nullptr);
    VideoOverlayController::registerItem(&other, STICKER);
    VideoOverlayController::setItemDuration(&other, &mediator, 10000);
    mediator.setCurrentTime(1000);
    EXPECT_EQ(shownFrame(other), 25);
    EXPECT_EQ(shownFrame(item), -1) << "the first controller has no stream";
    second.reset();
    controller.reset();
}

TEST_F(StickerTest, ClockThreadKeepsReadingWhileStreamsChangeAndTheControllerEnds) {
    std::atomic<bool> stop{false};
    std::thread clock([&] {
        for (int t = 0; !stop; t = (t + 37) % 10000)
            mediator.setCurrentTime(t);
    });
    for (int i = 0; i < 200; ++i) {
        controller->useStream("clip", stream);
        controller->releaseStream("clip");
    }
    controller->useStream("clip", stream);
    controller.reset();
    stop = true;
    clock.join();
    EXPECT_EQ(stream->GetRefCount(), 1);
}

TEST(VideoOverlayControllerResourcesTest, StillImageIsShownUntilTheClockMoves) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).absoluteFilePath("still.png");
    QImage still(SIDE, SIDE, QImage::Format_ARGB32);
    still.fill(QColor(10, 200, 42));
    ASSERT_TRUE(still.save(path, "PNG"));
    Resource::Controller resources;
    Resource::Controller::registerResource("clip", Resource::Object::Type::Image, Types::String(path));

    VideoOverlayController controller;
    VideoItem item(QSizeF(SIDE, SIDE), nullptr);
    VideoOverlayController::registerItem(&item, STICKER);
    EXPECT_EQ(shownFrame(item), 42);
    VideoItem unknown(QSizeF(SIDE, SIDE), nullptr);
    VideoOverlayController::registerItem(&unknown, "resource=none");
    EXPECT_EQ(shownFrame(unknown), -2);
}

TEST(VideoOverlayControllerResourcesTest, AvailableResourcesAreThoseOfVideoElements) {
    Overlay::Preset preset;
    const struct {
        int type;
        const char* text;
    } elements[] = {
        {Overlay::Item::Video, "resource=a;loop=1"},
        {Overlay::Item::Text, "resource=text"},
        {Overlay::Item::Video, "loop=1;resource=b"},
        {Overlay::Item::Video, "resource=a"},
        {Overlay::Item::Video, "Resource=c"},
    };
    for (const auto& e : elements) {
        Overlay::Item item;
        item.type = e.type;
        item.text = e.text;
        preset.items.push_back(item);
    }
    EXPECT_EQ(VideoOverlayController::availableResources(&preset), (std::set<std::string>{"", "a", "b"}));
    const Overlay::Preset empty;
    EXPECT_TRUE(VideoOverlayController::availableResources(&empty).empty());
}

}  // namespace
