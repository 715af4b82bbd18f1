#include "OverlayTestSupport.h"

#include <engine/CropInfo.h>
#include <engine/FrameInfo.h>
#include <engine/PixFmt.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Korvel::Conf::FrameInfo;
using Korvel::Proc::CropInfo;
using Korvel::Proc::GraphicsSceneRenderer;
using namespace OverlayTest;

// ---------------------------------------------------------------------------
// Pictures: the scene's part at the frame's size over transparent pixels.

struct FrameCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    // Pixels of the rectangle at (1260, 700) of 40 by 40 inside the frame.
    int edgePixels;
};

class OverlayPictures : public testing::TestWithParam<FrameCase> {};

// Scene units are pixels from the frame's top left, whatever the frame's
// size and the scene's rectangle; colours keep straight alpha; every other
// pixel stays fully transparent; the crop is left alone.
TEST_P(OverlayPictures, PaintsTheSceneOverATransparentFrame) {
    const FrameCase c = GetParam();
    const auto overlay = makeOverlay();
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        QGraphicsScene* scene = buildScene(renderer);
        addRect(scene, QRectF(100, 50, 40, 30), QColor(10, 20, 30));
        addRect(scene, QRectF(300, 200, 20, 20), QColor(200, 100, 50, 128));
        addRect(scene, QRectF(1260, 700, 40, 40), QColor(255, 255, 255));
    });
    CropInfo crop{1, 2, 3, 4};
    const auto picture = overlay->GetPicture(0, FrameInfo{c.width, c.height, 4, 3}, crop);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixelFormat(), Korvel::PF_ARGB32);
    EXPECT_EQ(picture->GetFrameInfo().width, c.width);
    EXPECT_EQ(picture->GetFrameInfo().height, c.height);
    EXPECT_EQ(crop.left, 1);
    EXPECT_EQ(crop.top, 2);
    EXPECT_EQ(crop.right, 3);
    EXPECT_EQ(crop.bottom, 4);

    const Bgra clear{0, 0, 0, 0};
    EXPECT_EQ(pixelAt(*picture, 100, 50), (Bgra{30, 20, 10, 255}));
    EXPECT_EQ(pixelAt(*picture, 139, 79), (Bgra{30, 20, 10, 255}));
    EXPECT_EQ(pixelAt(*picture, 140, 79), clear);
    EXPECT_EQ(pixelAt(*picture, 139, 80), clear);
    EXPECT_EQ(pixelAt(*picture, 99, 50), clear);
    EXPECT_EQ(pixelAt(*picture, 0, 0), clear);
    const Bgra half = pixelAt(*picture, 310, 210);
    EXPECT_NEAR(half.b, 50, 1);
    EXPECT_NEAR(half.g, 100, 1);
    EXPECT_NEAR(half.r, 200, 1);
    EXPECT_EQ(half.a, 128);

    int touched = 0;
    for (std::uint32_t y = 0; y < c.height; ++y)
        for (std::uint32_t x = 0; x < c.width; ++x)
            touched += !(pixelAt(*picture, int(x), int(y)) == clear);
    EXPECT_EQ(touched, 40 * 30 + 20 * 20 + c.edgePixels);
}

INSTANTIATE_TEST_SUITE_P(Frames, OverlayPictures,
                         testing::Values(FrameCase{"Hd720", 1280, 720, 20 * 20},
                                         FrameCase{"Half", 640, 360, 0},
                                         FrameCase{"Hd1080", 1920, 1080, 40 * 40}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The scene clock follows the frame's time in whole milliseconds.

struct ClockCase {
    const char* name;
    long long time;
    int clock;
};

class OverlayClock : public testing::TestWithParam<ClockCase> {};

// The clock is set even when no item shows then, so that items the clock
// brings in later appear.
TEST_P(OverlayClock, SetsTheClockToTheTimeTruncatedToMilliseconds) {
    const ClockCase c = GetParam();
    for (const bool itemInFrame : {true, false}) {
        const auto overlay = makeOverlay();
        QTimeLine* timeline = nullptr;
        overlay->Configure([&](GraphicsSceneRenderer* renderer) {
            QGraphicsScene* scene = buildScene(renderer);
            addRect(scene, QRectF(itemInFrame ? 10 : 2000, 10, 10, 10), Qt::red);
            timeline = renderer->timeline();
            timeline->setCurrentTime(7000);
        });
        CropInfo crop;
        const auto picture = overlay->GetPicture(c.time, FrameInfo{64, 64}, crop);
        EXPECT_EQ(bool(picture), itemInFrame);
        EXPECT_EQ(timeline->currentTime(), c.clock) << (itemInFrame ? "item in frame" : "item outside");
    }
}

INSTANTIATE_TEST_SUITE_P(Times, OverlayClock,
                         testing::Values(ClockCase{"Zero", 0, 0}, ClockCase{"BelowOneMs", 999, 0},
                                         ClockCase{"OneMs", 1000, 1}, ClockCase{"JustBelowTwoMs", 1999, 1},
                                         ClockCase{"TwoMs", 2000, 2}, ClockCase{"Seconds", 1'500'999, 1500}),
                         [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// No picture when nothing shows.

struct EmptyFrameCase {
    const char* name;
    std::function<void(GraphicsSceneRenderer*)> fill;
};

class OverlayWithNothingInFrame : public testing::TestWithParam<EmptyFrameCase> {};

// A configured scene that shows nothing in the frame at that time gives no
// picture, is not counted and still lets go of the picture before.
TEST_P(OverlayWithNothingInFrame, GivesNoPictureAndCountsNone) {
    const auto overlay = makeOverlay();
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        QGraphicsScene* scene = buildScene(renderer);
        addRect(scene, QRectF(0, 0, 10, 10), Qt::red);
    });
    CropInfo crop;
    const auto before = overlay->GetPicture(0, FrameInfo{320, 180}, crop);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->GetRefCount(), 2);

    overlay->Configure(GetParam().fill);
    EXPECT_FALSE(overlay->GetPicture(500'000, FrameInfo{320, 180}, crop));
    EXPECT_EQ(before->GetRefCount(), 1);
    EXPECT_EQ(overlay->GetStatistic()["Count"].GetInt64(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, OverlayWithNothingInFrame,
    testing::Values(EmptyFrameCase{"EmptyScene", [](GraphicsSceneRenderer* renderer) { buildScene(renderer); }},
                    EmptyFrameCase{"ItemRightOfFrame",
                                   [](GraphicsSceneRenderer* renderer) {
                                       addRect(buildScene(renderer), QRectF(320, 0, 50, 50), Qt::red);
                                   }},
                    EmptyFrameCase{"ItemAboveFrame",
                                   [](GraphicsSceneRenderer* renderer) {
                                       addRect(buildScene(renderer), QRectF(10, -60, 50, 50), Qt::red);
                                   }},
                    EmptyFrameCase{"ItemHiddenByTheClock",
                                   [](GraphicsSceneRenderer* renderer) {
                                       QGraphicsItem* item =
                                           addRect(buildScene(renderer), QRectF(10, 10, 50, 50), Qt::red);
                                       showBetween(renderer, item, 1000, 2000);
                                   }},
                    EmptyFrameCase{"ItemHiddenWithoutClock",
                                   [](GraphicsSceneRenderer* renderer) {
                                       auto* scene = new QGraphicsScene(renderer);
                                       renderer->setScene(scene);
                                       addRect(scene, QRectF(10, 10, 50, 50), Qt::red)->hide();
                                   }}),
    [](const testing::TestParamInfo<EmptyFrameCase>& info) { return info.param.name; });

// A scene without a clock is painted as it stands.
TEST(GraphicsSceneOverlay, PaintsASceneWithoutAClock) {
    const auto overlay = makeOverlay();
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        auto* scene = new QGraphicsScene(renderer);
        renderer->setScene(scene);
        addRect(scene, QRectF(2, 3, 4, 5), QColor(1, 2, 3));
    });
    CropInfo crop;
    const auto picture = overlay->GetPicture(3'000'000, FrameInfo{16, 16}, crop);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 2, 3), (Bgra{3, 2, 1, 255}));
}

// ---------------------------------------------------------------------------
// The picture held between calls and the statistics.

TEST(GraphicsSceneOverlay, ResetReleasesThePictureAndKeepsTheCount) {
    const auto overlay = makeOverlay();
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        addRect(buildScene(renderer), QRectF(0, 0, 8, 8), Qt::blue);
    });
    CropInfo crop;
    const auto first = overlay->GetPicture(0, FrameInfo{32, 32}, crop);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetRefCount(), 2);
    const auto second = overlay->GetPicture(40'000, FrameInfo{32, 32}, crop);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetRefCount(), 1) << "the picture before goes when a new one is made";
    EXPECT_EQ(second->GetRefCount(), 2);

    overlay->Reset();
    EXPECT_EQ(second->GetRefCount(), 1);
    const Korvel::Core::Property statistic = overlay->GetStatistic();
    EXPECT_EQ(statistic.GetName(), "GetStatistic");
    EXPECT_EQ(statistic["Time"].GetInt64(), 0);
    EXPECT_EQ(statistic["Count"].GetInt64(), 2);
}

TEST(GraphicsSceneOverlay, ReleasesItsPictureWithTheLastReference) {
    auto overlay = makeOverlay();
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        addRect(buildScene(renderer), QRectF(0, 0, 8, 8), Qt::blue);
    });
    CropInfo crop;
    const auto picture = overlay->GetPicture(0, FrameInfo{32, 32}, crop);
    ASSERT_TRUE(picture);
    overlay.reset();
    EXPECT_EQ(picture->GetRefCount(), 1);
}

// Hints asked for change nothing: shapes are always antialiased.
TEST(GraphicsSceneOverlay, IgnoresTheRenderHintsItIsGiven) {
    const auto overlay = makeOverlay();
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        QGraphicsScene* scene = buildScene(renderer);
        scene->addEllipse(QRectF(3.3, 4.7, 40.2, 21.9), Qt::NoPen, QBrush(Qt::green))->setRotation(17);
    });
    const FrameInfo info{64, 64};
    CropInfo crop;
    const auto reference = overlay->GetPicture(0, info, crop);
    ASSERT_TRUE(reference);
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int alpha = pixelAt(*reference, x, y).a;
            partial += alpha > 0 && alpha < 255;
        }
    EXPECT_GT(partial, 20) << "edges are antialiased";

    for (const int hints : {0, 7, 15}) {
        overlay->SetRenderHints(QPainter::RenderHints(hints));
        const auto picture = overlay->GetPicture(0, info, crop);
        ASSERT_TRUE(picture);
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                differing += !(pixelAt(*picture, x, y) == pixelAt(*reference, x, y));
        EXPECT_EQ(differing, 0) << "hints " << hints;
    }
}

}  // namespace
