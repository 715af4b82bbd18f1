// A generated clip played by the playback controller through the outputs
// that the device controller equips: the OpenGL window in a frame (under
// Xvfb) and the SDL audio device (dummy driver).
#include <logic/Connection/Synchronizer.h>
#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>

#include <playdeck/Control.h>

#include "PlaybackFixtures.h"
#include "PlaybackPlayer.h"

#include <CounterClip.h>
#include <EventLoop.h>

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLayout>

#include <gtest/gtest.h>

namespace {

using Korvel::Player::Control;

using PlaybackTest::Player;

class PlaybackEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        QOpenGLContext context;
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
            GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
        player = std::make_unique<Player>();
        player->frame.resize(320, 240);
        player->frame.show();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return player->video.initialized; }));
        playback.video = &video;
        playback.audio = &audio;
        playback.position = &timeline.marker;
        player->add(&playback);
        player->show(&playback);
    }
    void TearDown() override {
        if (!player)
            return;
        player->show(nullptr);
        if (playbacks.control(&playback))
            player->remove(&playback);
    }

    const std::string clip = Korvel::Test::CounterClip(320, 240, 30, 5);
    Connection::Synchronizer synchronizer;
    PlaybackTest::Provider<Media::Video, Korvel::Proc::IStreamVideo> videos{
        [this] { return Korvel::Test::OpenClipStreams(clip).video; }};
    PlaybackTest::Provider<Media::Audio, Korvel::Proc::IStreamAudio> audios{
        [this] { return Korvel::Test::OpenClipStreams(clip).audio; }};
    PlaybackTest::Timeline timeline;
    Device::Controller devices;
    Playback::Controller playbacks;
    Media::Video video;
    Media::Audio audio;
    Playback::Object playback;
    std::unique_ptr<Player> player;
};

TEST_F(PlaybackEndToEndTest, PlaysInTheWindowAndThePlayheadFollows) {
    player->play(&playback, true);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline.marker.position >= 1000; }));
    EXPECT_FALSE(timeline.marker.user);

    // A seek by the user moves the player; pausing keeps the playhead still.
    player->play(&playback, false);
    timeline.moveMarker(4000);
    Control* control = playbacks.control(&playback);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return control->position() == 4000; }));

    // To the end: the playback stops by itself.
    player->play(&playback, true);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playback.state == Playback::Object::Paused; }));
    EXPECT_GE(timeline.marker.position, 4900);
}

TEST_F(PlaybackEndToEndTest, FullScreenWhilePlayingAndBack) {
    player->play(&playback, true);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline.marker.position >= 300; }));
    QWidget* container = player->frame.layout()->itemAt(0)->widget();
    player->fullScreen(true);
    EXPECT_TRUE(container->window()->isFullScreen());
    const long long before = timeline.marker.position;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline.marker.position >= before + 300; }));
    const QPointer<QWidget> fullScreenWindow = container->window();
    player->fullScreen(false);
    EXPECT_EQ(container->parentWidget(), &player->frame);
    // The full-screen window goes once the events under way have reached it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fullScreenWindow.isNull());
}

TEST_F(PlaybackEndToEndTest, RemovingAPlayingPlaybackReleasesStreamsAndWindow) {
    QSignalSpy idle(&playbacks, &Playback::Controller::isIdle);
    player->play(&playback, true);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline.marker.position >= 300; }));
    player->show(nullptr);
    player->remove(&playback);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return idle.count() == 1; }));
    EXPECT_TRUE(videos.owned().empty());
    EXPECT_TRUE(audios.owned().empty());

    // The window goes with its frame link.
    QPointer<QWidget> container = player->frame.layout()->itemAt(0)->widget();
    player.reset();
    EXPECT_TRUE(container.isNull());
}

}  // namespace
