// The sliding frame step of the proxy renderer, and its frames reaching a
// real OpenGL window.
#include <framerelay/VideoRendererProxy.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>
#include <playbackcore/IPlayerControl.h>

#include <engine/PixFmt.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/frames/DataVideoOGL.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QOpenGLContext>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Korvel::Player::VideoRendererProxy;
using Frame = boost::intrusive_ptr<Korvel::Proc::IDataVideo>;

// Notes the steps asked of the player.
class StepLog final : public Korvel::Player::IPlayerControl {
public:
    void Start() override {}
    void Stop() override {}
    void GoToNextFrame() override { steps += "N"; }
    void GoToPrevFrame() override { steps += "P"; }
    void GoToFirstFrame() override {}
    void GoToLastFrame() override {}
    void DisableSync(bool) override {}
    void SetPosition(long long) override {}
    void RereadLastImageAndDisplay() override {}

    std::string steps;
};

// Keeps the frames shown.
class Screen final : public Korvel::Player::IVideoRenderer {
public:
    void DisplayImage(Frame frame) override { shown.push_back(frame); }
    void DisplayOverlayImage(Frame, AlignmentFlag) override {}
    void PrepareForRender(unsigned int, unsigned int) override {}

    std::vector<Frame> shown;
};

// A plain engine frame of one colour, not uploaded.
Frame solid(int width, int height, QRgb color) {
    Korvel::Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    Frame frame = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, info);
    QImage(frame->GetData(0), width, height, frame->GetStride(0), QImage::Format_ARGB32).fill(color);
    return frame;
}

QRgb pixel(const Frame& frame, int x, int y) {
    const Korvel::Conf::FrameInfo info = frame->GetFrameInfo();
    return QImage(frame->GetData(0), info.width, info.height, frame->GetStride(0), QImage::Format_ARGB32).pixel(x, y);
}

const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb grey = qRgb(128, 128, 128);

class VideoRendererProxyTest : public ::testing::Test {
protected:
    boost::intrusive_ptr<StepLog> control{new StepLog};
    boost::intrusive_ptr<Screen> screen{new Screen};
    boost::intrusive_ptr<VideoRendererProxy> proxy{new VideoRendererProxy(screen, control)};
};

TEST_F(VideoRendererProxyTest, ZeroOffsetWhileIdleShowsTheCurrentFrameUnchanged) {
    const Frame current = solid(64, 36, red);
    proxy->DisplayImage(current);
    proxy->SetFrameOffset(0);
    EXPECT_EQ(control->steps, "");
    ASSERT_EQ(screen->shown.size(), 2u);
    EXPECT_EQ(pixel(screen->shown.back(), 10, 10), red);
    // Every frame reaches the target uploaded.
    EXPECT_NE(dynamic_cast<Korvel::Ogl::DataVideoOGL*>(screen->shown.back().get()), nullptr);
}

TEST_F(VideoRendererProxyTest, SlideComposesTheNeighbourUnderTheMovedFrameWithBars) {
    proxy->DisplayImage(solid(1280, 720, red));
    proxy->SetFrameOffset(100);
    EXPECT_EQ(control->steps, "P");
    EXPECT_EQ(proxy->slideState(), VideoRendererProxy::SlidePrevRequested);
    proxy->DisplayImage(solid(1280, 720, blue));
    EXPECT_EQ(proxy->slideState(), VideoRendererProxy::SlidePrevShown);

    const Frame merged = screen->shown.back();
    EXPECT_EQ(pixel(merged, 0, 300), blue);
    EXPECT_EQ(pixel(merged, 97, 300), blue);
    EXPECT_EQ(pixel(merged, 98, 300), grey);
    EXPECT_EQ(pixel(merged, 99, 719), grey);
    EXPECT_EQ(pixel(merged, 100, 300), red);
    EXPECT_EQ(pixel(merged, 1279, 0), red);
}

TEST_F(VideoRendererProxyTest, FinishCommitsOrUndoesByHowFarTheDragWent) {
    const struct {
        int offset;
        std::string steps;
        QRgb shown;
    } cases[] = {
        {-50, "NP", red},    // -50 > 1920 / -4: undone, the frame from before shown
        {-600, "N", blue},   // far enough: the next frame becomes current
        {479, "PN", red},
        {480, "P", blue},
    };
    for (const auto& c : cases) {
        control->steps.clear();
        proxy->DisplayImage(solid(1920, 1080, red));
        proxy->SetFrameOffset(c.offset);
        proxy->DisplayImage(solid(1920, 1080, blue));
        proxy->FinishFrameOffset();
        EXPECT_EQ(control->steps, c.steps) << c.offset;
        EXPECT_EQ(pixel(screen->shown.back(), 960, 540), c.shown) << c.offset;
        EXPECT_EQ(proxy->slideState(), VideoRendererProxy::SlideIdle);
    }
}

TEST_F(VideoRendererProxyTest, ChangingDirectionStepsTwice) {
    proxy->DisplayImage(solid(64, 36, red));
    proxy->SetFrameOffset(30);
    proxy->SetFrameOffset(-30);
    EXPECT_EQ(control->steps, "PNN");
    proxy->SetFrameOffset(0);
    EXPECT_EQ(control->steps, "PNNP");
    EXPECT_EQ(proxy->slideState(), VideoRendererProxy::SlideIdle);
}

TEST_F(VideoRendererProxyTest, CommitBeforeTheNeighbourArrivedLeavesNoFrame) {
    proxy->DisplayImage(solid(100, 50, red));
    proxy->SetFrameOffset(-90);
    proxy->FinishFrameOffset();
    EXPECT_EQ(screen->shown.back(), nullptr);
}

// The fault the proxy had: processor frames handed to a window that draws
// only uploaded ones. Through the proxy the window shows them.
TEST(VideoRendererProxyWindowTest, WindowShowsTheComposedFrame) {
    QOpenGLContext context;
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
        GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
    Korvel::Player::VideoPlaybackOpenglWindow window;
    window.resize(400, 200);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window.isExposed());

    boost::intrusive_ptr<StepLog> control(new StepLog);
    boost::intrusive_ptr<VideoRendererProxy> proxy(
        new VideoRendererProxy(boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(&window), control));
    proxy->DisplayImage(solid(400, 200, red));
    proxy->SetFrameOffset(200);
    proxy->DisplayImage(solid(400, 200, blue));
    const QImage drawn = window.grabImage();
    EXPECT_EQ(drawn.pixelColor(100, 100), QColor(blue));
    EXPECT_EQ(drawn.pixelColor(300, 100), QColor(red));
    proxy.reset();
}

}  // namespace
