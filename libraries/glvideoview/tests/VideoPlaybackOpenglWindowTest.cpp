#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <playbackcore/PlayerException.h>

#include <engine/frames/DataVideoFF.h>
#include <engine/frames/DataVideoOGL.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtTest/QSignalSpy>

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

namespace {

using Korvel::Player::VideoPlaybackOpenglWindow;

// An uploaded frame of w x h in one colour.
boost::intrusive_ptr<Korvel::Ogl::DataVideoOGL> solid(int w, int h, QColor colour) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = w;
    frame->height = h;
    av_frame_get_buffer(frame.get(), 0);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
        for (int x = 0; x < w; ++x, p += 4) {
            p[0] = static_cast<std::uint8_t>(colour.blue());
            p[1] = static_cast<std::uint8_t>(colour.green());
            p[2] = static_cast<std::uint8_t>(colour.red());
            p[3] = static_cast<std::uint8_t>(colour.alpha());
        }
    }
    return Korvel::Ogl::DataVideoOGL::Wrap(std::move(frame), 0, 40000);
}

bool openGLAvailable() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QOpenGLContext context;
    return context.create();
}

class VideoWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!openGLAvailable())
            GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
        window.resize(1000, 1000);
        ASSERT_TRUE(shown(window));
    }
    // Shows `shown` and waits until it is exposed.
    static bool shown(QWindow& shown) {
        shown.show();
        QElapsedTimer waited;
        waited.start();
        while (!shown.isExposed() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return shown.isExposed();
    }
    // Lets posted repaints run.
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    VideoPlaybackOpenglWindow window;
};

TEST_F(VideoWindowTest, DrawsTheFrameInItsRectangleOnTheBackground) {
    QSignalSpy sizeChanges(&window, &VideoPlaybackOpenglWindow::imageSizeChange);
    window.SetBackgroundColor(0, 0, 255);
    window.DisplayImage(solid(1920, 1080, Qt::red));
    settle();
    window.DisplayImage(solid(1920, 1080, Qt::green));
    settle();
    EXPECT_EQ(sizeChanges.count(), 1) << "the same layout twice";
    EXPECT_EQ(window.imageRect(), QRect(QPoint(0, 219), QPoint(999, 780)));

    const QImage drawn = window.grabImage();
    ASSERT_EQ(drawn.size(), QSize(1000, 1000));
    EXPECT_EQ(drawn.pixelColor(500, 100), QColor(Qt::blue)) << "the bar above";
    EXPECT_EQ(drawn.pixelColor(500, 500), QColor(Qt::green)) << "the picture";
    EXPECT_EQ(drawn.pixelColor(500, 900), QColor(Qt::blue)) << "the bar below";
}

// The window keeps its pictures' textures between drawings: each new
// picture still shows, whether it keeps the size or not, and a picture
// drawn again shows the same.
TEST_F(VideoWindowTest, EveryNewPictureShowsWhetherItKeepsTheSizeOrNot) {
    const struct {
        int width;
        int height;
        QColor colour;
        QRect rect;
    } pictures[] = {
        {1920, 1080, Qt::red, QRect(QPoint(0, 219), QPoint(999, 780))},
        {1920, 1080, Qt::green, QRect(QPoint(0, 219), QPoint(999, 780))},
        {1000, 1000, Qt::blue, QRect(0, 0, 1000, 1000)},
        {1920, 1080, Qt::yellow, QRect(QPoint(0, 219), QPoint(999, 780))},
    };
    for (const auto& picture : pictures) {
        window.DisplayImage(solid(picture.width, picture.height, picture.colour));
        settle();
        EXPECT_EQ(window.imageRect(), picture.rect) << picture.colour.name().toStdString();
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(window.grabImage().pixelColor(500, 500), picture.colour)
                << picture.colour.name().toStdString() << ", drawing " << again;
    }
}

// A window goes with its textures while another goes on drawing.
TEST_F(VideoWindowTest, AnotherWindowGoesOnDrawingAfterOneIsDeleted) {
    {
        VideoPlaybackOpenglWindow other;
        other.resize(100, 100);
        other.DisplayImage(solid(100, 100, Qt::green));
        ASSERT_TRUE(shown(other));
        EXPECT_EQ(other.grabImage().pixelColor(50, 50), QColor(Qt::green));
    }
    window.DisplayImage(solid(64, 64, Qt::red));
    settle();
    EXPECT_EQ(window.grabImage().pixelColor(500, 500), QColor(Qt::red));
}

// Windows drawn in turn each show their own picture; a window whose native
// window went draws again once it has a new one.
TEST_F(VideoWindowTest, WindowsDrawnInTurnShowTheirOwnPictures) {
    VideoPlaybackOpenglWindow other;
    other.resize(100, 100);
    other.DisplayImage(solid(100, 100, Qt::green));
    ASSERT_TRUE(shown(other));
    window.DisplayImage(solid(64, 64, Qt::red));
    settle();
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(other.grabImage().pixelColor(50, 50), QColor(Qt::green)) << "turn " << turn;
        EXPECT_EQ(window.grabImage().pixelColor(500, 500), QColor(Qt::red)) << "turn " << turn;
    }
    other.destroy();
    window.DisplayImage(solid(64, 64, Qt::blue));
    settle();
    EXPECT_EQ(window.grabImage().pixelColor(500, 500), QColor(Qt::blue));
    ASSERT_TRUE(shown(other));
    EXPECT_EQ(other.grabImage().pixelColor(50, 50), QColor(Qt::green)) << "with its new native window";
    EXPECT_EQ(window.grabImage().pixelColor(500, 500), QColor(Qt::blue));
}

TEST_F(VideoWindowTest, ACpuFrameIsAPlayerErrorAndTheShownFrameStays) {
    window.DisplayImage(solid(64, 64, Qt::red));
    settle();
    const auto cpu = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, Korvel::Conf::FrameInfo{64, 64, 1, 1});
    try {
        window.DisplayImage(cpu);
        FAIL() << "a frame that is not uploaded is taken";
    } catch (const Korvel::Player::PlayerException& e) {
        EXPECT_NE(std::string(e.what()).find("Add upload stream before player"), std::string::npos) << e.what();
    }
    EXPECT_THROW(window.DisplayOverlayImage(cpu, Korvel::Player::IVideoRenderer::AlignLeft),
                 Korvel::Player::PlayerException);
    EXPECT_EQ(window.grabImage().pixelColor(500, 500), QColor(Qt::red));
}

TEST_F(VideoWindowTest, DrawsTheOverlayByItsAlignmentAndNotWithoutAFrame) {
    window.resize(1000, 800);
    settle();
    window.DisplayOverlayImage(solid(200, 100, Qt::yellow),
                               static_cast<Korvel::Player::IVideoRenderer::AlignmentFlag>(0x24));
    settle();
    EXPECT_EQ(window.grabImage().pixelColor(500, 400), QColor(Qt::black)) << "no frame: background only";

    window.DisplayImage(solid(1000, 800, Qt::red));
    settle();
    const QImage drawn = window.grabImage();
    EXPECT_EQ(drawn.pixelColor(500, 400), QColor(Qt::yellow)) << "centred";
    EXPECT_EQ(drawn.pixelColor(405, 355), QColor(Qt::yellow));
    EXPECT_EQ(drawn.pixelColor(395, 400), QColor(Qt::red)) << "left of the overlay";
    EXPECT_EQ(drawn.pixelColor(500, 345), QColor(Qt::red)) << "above the overlay";
}

TEST_F(VideoWindowTest, CountingReferencesNeverDeletesTheWindow) {
    {
        boost::intrusive_ptr<Korvel::Player::IVideoRenderer> held(&window);
    }
    window.DisplayImage(nullptr);
    settle();
    EXPECT_EQ(window.grabImage().pixelColor(10, 10), QColor(Qt::black));
}

}  // namespace
