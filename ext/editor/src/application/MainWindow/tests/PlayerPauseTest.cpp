// The picture of a paused player and the time the player shows with it.
#include "MainWindowFixture.h"

#include <view/Player/PlayerControlPanel.h>

#include <interface/Playback/Object.h>

#include <playdeck/Control.h>

#include <EventLoop.h>
#include <VideoWindowCounter.h>

#include <QtCore/QTime>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <string>

namespace MainWindowTests {
namespace {

using Korvel::Player::Control;

class PlayerPauseTest : public MainWindowFixture {};

// Played and paused ten times with the play button, each time a few frames
// further on: the paused picture is the frame of the 30 fps clip whose span
// holds the time shown, the frame a seek to that time shows.
TEST_F(PlayerPauseTest, EachPauseShowsTheFrameOfTheTimeShown) {
    addClip(clip(5));
    ASSERT_TRUE(lengthBecomes(5000));
    auto* panel = child<PlayerControlPanel>("playerControlPanel");
    auto* play = panel->findChild<QToolButton*>(QStringLiteral("playButton"));
    auto* time = panel->findChild<QLabel*>(QStringLiteral("timeDisplay"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return panel->playback() && playbacks->control(panel->playback()); }));
    const Control* control = playbacks->control(panel->playback());
    const auto timeShown = [&] {
        const QTime at = QTime::fromString(time->text(), QStringLiteral("hh:mm:ss.zzz"));
        return static_cast<long long>(at.msecsSinceStartOfDay());
    };
    const auto drawn = [] { return Korvel::Test::CounterDrawn(Korvel::Test::FindVideoWindow()); };
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return drawn() == 0; })) << "the clip's first frame is shown";
    int shown = 0;
    for (const int frames : {4, 9, 5, 12, 7, 3, 10, 6, 8, 5}) {
        SCOPED_TRACE("paused " + std::to_string(frames) + " frames after frame " + std::to_string(shown));
        QTest::mouseClick(play, Qt::LeftButton);
        // The pause comes as a frame has just been drawn.
        ASSERT_TRUE(TestSupport::pumpUntil(
            [&] { return control->playbackState() == Control::Playing && drawn() >= shown + frames; }));
        QTest::mouseClick(play, Qt::LeftButton);
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            return control->playbackState() == Control::Paused && control->mediaState() == Control::MediaLoaded;
        }));
        const long long pausedAt = timeShown();
        shown = drawn();
        EXPECT_EQ(shown, (pausedAt * 1000 + 999) * 30 / 1000000)
            << "the picture at " << time->text().toStdString();
    }
}

}  // namespace
}  // namespace MainWindowTests
