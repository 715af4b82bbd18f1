// The device controller: windows for video outputs shown in frames, audio
// devices for audio outputs, full screen and overlays.
#include <logic/Connection/Synchronizer.h>
#include <logic/Device/Controller.h>

#include <interface/Connection/View.h>
#include <interface/Device/Messages.h>
#include <interface/Device/Output.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/PubSub/Publisher.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>
#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IVideoRenderer.h>

#include <soundsink/IAudioRendererControl.h>

#include "FullScreenExecutor.h"

#include <EventLoop.h>

#include <engine/PixFmt.h>
#include <engine/effects/FrameUploader.h>
#include <engine/frames/DataVideoFF.h>

#include <QtGui/QPainter>

#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtGui/QPixmap>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using VideoOutput = Device::Output<Media::Video>;
using AudioOutput = Device::Output<Media::Audio>;

bool openGLAvailable() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QOpenGLContext context;
    return context.create();
}

// Keeps the links that the controller publishes.
template <class A, class B>
class Witness : public Connection::View<A, B> {
public:
    Witness() : PubSub::Agent("Witness") { }
    void follow(const A* a) { this->addSource(a); }
    const B* target(const A* a) const {
        const auto& targets = this->connection(a);
        return targets.empty() ? nullptr : *targets.begin();
    }
};

// A player view: owns the outputs and links the video output to its frame
// and to itself as the executor.
class PlayerView : public Device::OutputViewBase<Media::Video>,
                   public Device::OutputViewBase<Media::Audio>,
                   public Connection::View<VideoOutput, QFrame>,
                   public Connection::View<VideoOutput, QObject>,
                   public PubSub::Publisher<Device::DisplayOverlayImageRequest> {
public:
    PlayerView() : PubSub::Agent("PlayerView") {}

    void addVideo() { Message::View<VideoOutput>::doAdd(&video, true); }
    void removeVideo() {
        if (Message::View<VideoOutput>::objects.count(&video))
            Message::View<VideoOutput>::doRemove(&video);
    }
    void addAudio() { Message::View<AudioOutput>::doAdd(&audio, true); }
    void removeAudio() {
        if (Message::View<AudioOutput>::objects.count(&audio))
            Message::View<AudioOutput>::doRemove(&audio);
    }
    void showIn(QFrame* frame) { Connection::View<VideoOutput, QFrame>::addConnection(&video, frame); }
    void hide(QFrame* frame) { Connection::View<VideoOutput, QFrame>::removeConnection(&video, frame); }
    void execute() { Connection::View<VideoOutput, QObject>::addConnection(&video, &executor); }
    Message::View<VideoOutput>::SetterChain editVideo() { return Message::View<VideoOutput>::change(&video); }
    Message::View<AudioOutput>::SetterChain editAudio() { return Message::View<AudioOutput>::change(&audio); }
    void overlay(const QPixmap* image) { publish(Device::DisplayOverlayImageRequest(image)); }

    VideoOutput video;
    AudioOutput audio;
    FullScreenExecutor executor;
};

class DeviceControllerTest : public ::testing::Test {
protected:
    DeviceControllerTest() {
        videoRenderers.follow(&view.video);
        audioRenderers.follow(&view.audio);
    }
    ~DeviceControllerTest() override {
        view.removeVideo();
        view.removeAudio();
    }

    // The window published as the video output's renderer.
    Korvel::Player::VideoPlaybackOpenglWindow* window() const {
        return dynamic_cast<Korvel::Player::VideoPlaybackOpenglWindow*>(
            const_cast<Korvel::Player::IVideoRenderer*>(videoRenderers.target(&view.video)));
    }

    Connection::Synchronizer synchronizer;
    Device::Controller controller;
    PlayerView view;
    Witness<VideoOutput, Korvel::Player::IVideoRenderer> videoRenderers;
    Witness<AudioOutput, Korvel::Player::IAudioRenderer> audioRenderers;
    QFrame frame;
};

TEST_F(DeviceControllerTest, AudioOutputGetsADeviceWithItsVolume) {
    view.audio.volume = 0.5;
    view.addAudio();
    const auto* control = dynamic_cast<const Korvel::Player::IAudioRendererControl*>(audioRenderers.target(&view.audio));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetVolume(), 50);

    // Later volumes, truncated to whole percent.
    const std::vector<std::pair<double, int>> volumes{{0.999, 99}, {1.0, 100}, {0.0, 0}};
    for (const auto& [volume, percent] : volumes) {
        view.editAudio()->volume = volume;
        EXPECT_EQ(control->GetVolume(), percent) << volume;
    }
    view.removeAudio();
    EXPECT_EQ(audioRenderers.target(&view.audio), nullptr);
}

TEST_F(DeviceControllerTest, FrameLinkEmbedsTheWindowAndPublishesItAsRenderer) {
    view.addVideo();
    EXPECT_EQ(window(), nullptr);
    view.showIn(&frame);

    // The window sits in a container in the frame's layout, not parented
    // to the frame's native window.
    ASSERT_NE(window(), nullptr);
    ASSERT_NE(frame.layout(), nullptr);
    ASSERT_EQ(frame.layout()->count(), 1);
    QWidget* container = frame.layout()->itemAt(0)->widget();
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->acceptDrops());
    QPointer<Korvel::Player::VideoPlaybackOpenglWindow> shown = window();

    // Taking the link away withdraws the renderer and drops the window.
    view.hide(&frame);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(frame.layout()->count(), 0);
}

TEST_F(DeviceControllerTest, FullScreenMovesThePictureToItsOwnWindowAndBack) {
    view.addVideo();
    view.showIn(&frame);
    view.execute();
    QWidget* container = frame.layout()->itemAt(0)->widget();

    for (int round = 0; round < 2; ++round) {
        view.editVideo()->fullScreen = true;
        QWidget* top = container->window();
        EXPECT_NE(top, frame.window()) << round;
        EXPECT_TRUE(top->isFullScreen()) << round;
        QPointer<QWidget> fullScreen = top;

        view.editVideo()->fullScreen = false;
        EXPECT_EQ(container->parentWidget(), &frame) << round;
        ASSERT_FALSE(fullScreen.isNull()) << round;
        EXPECT_FALSE(fullScreen->isVisible()) << round;
        // Deleted once the event that may have led here has been delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fullScreen.isNull()) << "the full-screen window is deleted, round " << round;
    }
}

// Whatever way the window system takes the full-screen window away, the
// executor is asked once to leave full screen; entering it asks nothing.
TEST_F(DeviceControllerTest, TheWindowSystemLeavingFullScreenAsksTheExecutorOnce) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> act;
    } ways[] = {
        {"closed twice", [](QWidget* top) { top->close(); top->close(); }},
        {"restored, then closed", [](QWidget* top) { top->showNormal(); top->close(); }},
        {"maximized", [](QWidget* top) { top->showMaximized(); }},
        {"resized to a window",
         [](QWidget* top) {
             top->setWindowState(top->windowState() & ~Qt::WindowFullScreen);
             top->resize(200, 100);
         }},
    };
    view.addVideo();
    view.showIn(&frame);
    view.execute();
    QWidget* container = frame.layout()->itemAt(0)->widget();
    for (const auto& way : ways) {
        view.executor.toggles = 0;
        view.editVideo()->fullScreen = true;
        TestSupport::settle();
        EXPECT_EQ(view.executor.toggles, 0) << way.name;
        way.act(container->window());
        TestSupport::settle();
        EXPECT_EQ(view.executor.toggles, 1) << way.name;
        view.editVideo()->fullScreen = false;
    }
}

class DeviceControllerGlTest : public DeviceControllerTest {
protected:
    void SetUp() override {
        if (!openGLAvailable())
            GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
        frame.resize(400, 400);
        view.video.paddingColor = qRgb(32, 32, 32);
        view.addVideo();
        view.showIn(&frame);
        frame.show();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return view.video.initialized; }));
    }
};

TEST_F(DeviceControllerGlTest, PaddingColourIsTheBackground) {
    EXPECT_EQ(window()->grabImage().pixelColor(10, 10), QColor(32, 32, 32));
    view.editVideo()->paddingColor = qRgb(0, 0, 255);
    EXPECT_EQ(window()->grabImage().pixelColor(10, 10), QColor(0, 0, 255));
}

TEST_F(DeviceControllerGlTest, InitializedOnlyOnceAndNeverBack) {
    EXPECT_TRUE(view.video.initialized);
    view.editVideo()->initialized = false;
    TestSupport::settle();
    EXPECT_FALSE(view.video.initialized);
}

// A whole picture of one colour, uploaded for the window.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> solidFrame(int width, int height, const QColor& color) {
    Korvel::Conf::FrameInfo info;
    info.width = width;
    info.height = height;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, info);
    QImage(frame->GetData(0), width, height, frame->GetStride(0), QImage::Format_ARGB32).fill(color);
    Korvel::FF::FrameUploader().Process(frame);
    return frame;
}

TEST_F(DeviceControllerGlTest, OverlayImageIsDrawnCentredOverThePictureAndClearedByNull) {
    window()->DisplayImage(solidFrame(400, 400, Qt::green));
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::transparent);
    {
        // Left half opaque red, right half red at half opacity.
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, 100, 100, QColor(255, 0, 0, 255));
        painter.fillRect(100, 0, 100, 100, QColor(255, 0, 0, 128));
    }
    view.overlay(&pixmap);
    const QImage drawn = window()->grabImage();
    const QPoint centre(drawn.width() / 2, drawn.height() / 2);
    EXPECT_EQ(drawn.pixelColor(centre - QPoint(50, 0)), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(centre - QPoint(0, 80)), QColor(Qt::green)) << "above the overlay";

    // Straight alpha end to end: half red over green, not red added twice.
    const QColor half = drawn.pixelColor(centre + QPoint(50, 0));
    EXPECT_NEAR(half.red(), 128, 3);
    EXPECT_NEAR(half.green(), 127, 3);
    EXPECT_EQ(half.blue(), 0);

    view.overlay(nullptr);
    EXPECT_EQ(window()->grabImage().pixelColor(centre - QPoint(50, 0)), QColor(Qt::green));
}

}  // namespace
