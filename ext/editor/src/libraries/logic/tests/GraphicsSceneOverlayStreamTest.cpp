#include "OverlayTestSupport.h"

#include <logic/Composition/EmptyStream.h>

#include <interface/Media/Video.h>

#include <engine/IFilterFactory.h>
#include <engine/IFilterOverlay.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>
#include <engine/core/CoreManager.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Proc::GraphicsSceneRenderer;
using namespace OverlayTest;

const QRectF kItem(20, 10, 60, 40);

// Black frames of 320 by 180 at 10 frames a second for 3 s under a title
// that the scene clock shows from 1 s to 2 s.
class OverlayInStream : public testing::Test {
protected:
    void SetUp() override {
        Media::Video format;
        format.width = 320;
        format.height = 180;
        format.frameRateN = 10;
        format.frameRateD = 1;
        const auto black = EmptyStream::create(&format, 3'000'000);
        ASSERT_TRUE(black);
        filter = Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateOverlayFilter(
            black, Korvel::Proc::ImplNames::DEFAULT);
        ASSERT_TRUE(filter);
        overlay->Configure([](GraphicsSceneRenderer* renderer) {
            QGraphicsItem* item = addRect(buildScene(renderer, 3000), kItem, QColor(250, 128, 0));
            showBetween(renderer, item, 1000, 2000);
        });
        filter->SetOverlayProvider(overlay);
    }

    static bool inWindow(long long time) { return time >= 1'000'000 && time < 2'000'000; }

    // A frame in the window carries the title over black; any other frame
    // is the black frame as it came.
    static void expectFrame(const Korvel::Proc::IDataVideo& frame) {
        const long long time = frame.GetTime();
        if (inWindow(time)) {
            ASSERT_EQ(frame.GetPixelFormat(), Korvel::PF_ARGB32) << "at " << time;
            EXPECT_EQ(pixelAt(frame, 20, 10), (Bgra{0, 128, 250, 255})) << "at " << time;
            EXPECT_EQ(pixelAt(frame, 79, 49), (Bgra{0, 128, 250, 255})) << "at " << time;
            EXPECT_EQ(pixelAt(frame, 80, 49), (Bgra{0, 0, 0, 255})) << "at " << time;
            EXPECT_EQ(pixelAt(frame, 200, 100), (Bgra{0, 0, 0, 255})) << "at " << time;
        } else {
            ASSERT_EQ(frame.GetPixelFormat(), Korvel::PF_YUV420P) << "at " << time;
            EXPECT_EQ(frame.GetData(0)[10 * frame.GetStride(0) + 20], 16) << "at " << time;
        }
    }

    OverlayPtr overlay = makeOverlay();
    boost::intrusive_ptr<Korvel::Proc::IFilterOverlay> filter;
};

TEST_F(OverlayInStream, ShowsTheTitleOnlyInFramesOfItsTime) {
    int frames = 0;
    int titled = 0;
    while (const auto frame = filter->Read()) {
        expectFrame(*frame);
        titled += inWindow(frame->GetTime());
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(titled, 10);
    EXPECT_EQ(overlay->GetStatistic()["Count"].GetInt64(), 10);
}

// Seeking moves the clock back as well as forward.
TEST_F(OverlayInStream, FollowsSeeksBothWays) {
    for (const long long target : {2'500'000LL, 1'500'000LL, 500'000LL, 1'000'000LL, 1'900'000LL, 2'000'000LL}) {
        filter->RequestSeek(target, nullptr);
        filter->DoSeek();
        ASSERT_TRUE(filter->GetSeekResult());
        const auto frame = filter->Read();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetTime(), target);
        expectFrame(*frame);
    }
}

// Titles built again while the stream is half read show on the clock of
// the frames that follow: the new title from its own start on, not from the
// time the scene was built.
TEST_F(OverlayInStream, TitlesBuiltAtMidStreamFollowTheStreamsClock) {
    for (int i = 0; i < 13; ++i)
        ASSERT_TRUE(filter->Read());
    overlay->Configure([](GraphicsSceneRenderer* renderer) {
        QGraphicsItem* item = addRect(buildScene(renderer, 3000), kItem, QColor(250, 128, 0));
        showBetween(renderer, item, 1500, 2500);
    });
    long long expected = 1'300'000;
    while (const auto frame = filter->Read()) {
        const long long time = frame->GetTime();
        EXPECT_EQ(time, expected);
        const bool shown = time >= 1'500'000 && time < 2'500'000;
        if (shown) {
            ASSERT_EQ(frame->GetPixelFormat(), Korvel::PF_ARGB32) << "at " << time;
            EXPECT_EQ(pixelAt(*frame, 20, 10), (Bgra{0, 128, 250, 255})) << "at " << time;
        } else {
            EXPECT_EQ(frame->GetPixelFormat(), Korvel::PF_YUV420P) << "at " << time;
        }
        expected += 100'000;
    }
    EXPECT_EQ(expected, 3'000'000);
}

}  // namespace
