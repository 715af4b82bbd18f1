// The transport bar over the player view: what the picture, the time
// display and the slider show as the user plays, steps and seeks.
#include "PlayerFixture.h"

#include "../PlayerControlPanel.h"
#include "../PlayerView.h"

#include <widgets/KSlider.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Playback/Object.h>

#include <EventLoop.h>

#include <QtCore/QTime>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <set>
#include <string>
#include <vector>

namespace PlayerTest {
namespace {

class PlayerPlaybackTest : public PlayerFixture {
protected:
    void click(const char* button) {
        auto* found = panel->findChild<QToolButton*>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    QString timeText() const { return panel->findChild<QLabel*>(QStringLiteral("timeDisplay"))->text(); }
    QColor timeColor() const {
        return panel->findChild<QLabel*>(QStringLiteral("timeDisplay"))->palette().color(QPalette::WindowText);
    }
    KSlider* slider() const { return panel->findChild<KSlider*>(QStringLiteral("positionSlider")); }
    static QString textOf(long long ms) {
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)).toString(QStringLiteral("hh:mm:ss.zzz"));
    }
    bool playing() const { return panel->playback()->state == Playback::Object::Playing; }
};

TEST_F(PlayerPlaybackTest, NumberedFramesShowInOrderWithTheTimeAndSliderFollowing) {
    showClip();
    const long long end = composition->range->to;
    EXPECT_EQ(slider()->minimum(), 0);
    EXPECT_EQ(slider()->maximum(), end);
    EXPECT_EQ(timeText(), textOf(0));
    EXPECT_EQ(timeColor(), panel->timerIdleColor());

    click("playButton");
    ASSERT_TRUE(playing());
    EXPECT_EQ(timeColor(), panel->timerActiveColor()) << "the time display lights up while playing";

    // Read what the picture, the display and the slider show as it plays.
    std::vector<int> frames;
    int mismatches = 0;
    int samples = 0;
    TestSupport::waitUntil(
        [&] {
            if (const int frame = shown(); frame >= 0 && (frames.empty() || frames.back() != frame))
                frames.push_back(frame);
            ++samples;
            if (slider()->value() != playhead() || timeText() != textOf(playhead()))
                ++mismatches;
            return !playing();
        },
        std::chrono::seconds(30));
    ASSERT_FALSE(playing()) << "the playback never reached the end";
    EXPECT_EQ(mismatches, 0) << "of " << samples << " samples, the slider or the time lagged the playhead";
    EXPECT_EQ(timeColor(), panel->timerIdleColor());
    EXPECT_GE(playhead(), end - 100);
    EXPECT_EQ(slider()->value(), playhead());
    EXPECT_EQ(timeText(), textOf(playhead()));

    ASSERT_FALSE(frames.empty());
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_LT(frames[i - 1], frames[i]) << "frame " << frames[i] << " after " << frames[i - 1];
    EXPECT_GE(frames.back(), LAST_FRAME - 2) << "it played to the end";
    // Each sample reads the picture back from the GPU: on a loaded machine
    // the samples, not the frames, are what thin out.
    EXPECT_GE(frames.size(), static_cast<std::size_t>(LAST_FRAME / 6)) << "the picture changed as it played";
}

TEST_F(PlayerPlaybackTest, FrameStepsShowTheNeighbouringNumbers) {
    showClip();
    click("forwardButton");
    click("forwardButton");
    ASSERT_TRUE(showsFrame(frameAt(1000)));

    click("nextFrameButton");
    EXPECT_TRUE(showsFrame(frameAt(1000) + 1));
    click("nextFrameButton");
    EXPECT_TRUE(showsFrame(frameAt(1000) + 2));
    click("prevFrameButton");
    EXPECT_TRUE(showsFrame(frameAt(1000) + 1));
    click("prevFrameButton");
    EXPECT_TRUE(showsFrame(frameAt(1000)));
    click("prevFrameButton");
    EXPECT_TRUE(showsFrame(frameAt(1000) - 1));
    EXPECT_FALSE(playing());
    // The playhead, the display and the slider follow the steps.
    const long long previousStart = (frameAt(1000) - 1) * 1000LL / FPS;  // in whole ms
    EXPECT_TRUE(TestSupport::waitUntil([&] { return playhead() == previousStart; }, std::chrono::seconds(5)))
        << "the playhead stayed at " << playhead();
    EXPECT_EQ(timeText(), textOf(playhead()));
    EXPECT_EQ(slider()->value(), playhead());
}

TEST_F(PlayerPlaybackTest, HalfSecondStepsStopAtBothEnds) {
    showClip();
    const long long end = composition->range->to;
    ASSERT_EQ(end, CLIP_SECONDS * 1000);

    click("backwardButton");
    EXPECT_EQ(playhead(), 0) << "no step before the start";
    EXPECT_TRUE(showsFrame(0));

    std::vector<long long> forward;
    for (int i = 0; i < 8; ++i) {
        click("forwardButton");
        forward.push_back(playhead());
    }
    EXPECT_EQ(forward, (std::vector<long long>{500, 1000, 1500, 2000, 2500, 3000, 3000, 3000}));
    EXPECT_TRUE(showsFrame(LAST_FRAME)) << "the end shows the last frame";
    EXPECT_EQ(slider()->value(), end);

    click("backwardButton");
    EXPECT_EQ(playhead(), 2500);
    EXPECT_TRUE(showsFrame(frameAt(2500)));
    for (int i = 0; i < 7; ++i)
        click("backwardButton");
    EXPECT_EQ(playhead(), 0);
    EXPECT_TRUE(showsFrame(0));
    EXPECT_EQ(timeText(), textOf(0));
}

TEST_F(PlayerPlaybackTest, ASliderSeekShowsTheFrameAtThatTime) {
    showClip();
    KSlider* positions = slider();
    // A click on the groove, two thirds along.
    const QPoint at(positions->width() * 2 / 3, positions->height() / 2);
    QTest::mouseClick(positions, Qt::LeftButton, Qt::NoModifier, at);
    const long long wanted = positions->value();
    ASSERT_GT(wanted, 1000);
    ASSERT_LT(wanted, 3000);
    EXPECT_EQ(playhead(), wanted);
    EXPECT_TRUE(showsFrame(frameAt(wanted)));
    EXPECT_EQ(timeText(), textOf(wanted));
    EXPECT_FALSE(playing());
}

TEST_F(PlayerPlaybackTest, ARestartPlaysFromTheStart) {
    showClip();
    CompositionProvider provider;
    CompositionProviderRegistrator(&provider, false);
    for (int i = 0; i < 4; ++i)
        click("forwardButton");
    ASSERT_TRUE(showsFrame(frameAt(2000)));

    std::set<int> early;
    emit provider.restartRequested();
    ASSERT_TRUE(playing());
    EXPECT_LT(playhead(), 2000) << "the playhead went back to the start";
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            if (const int frame = shown(); frame >= 0 && frame < frameAt(2000))
                early.insert(frame);
            return !playing();
        },
        std::chrono::seconds(30)));
    EXPECT_FALSE(early.empty()) << "frames before the old playhead showed again";
    EXPECT_GE(playhead(), composition->range->to - 100);

    // A plain start plays on from where the playhead is.
    click("backwardButton");
    const long long from = playhead();
    emit provider.startRequested();
    ASSERT_TRUE(playing());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return playhead() > from; }, std::chrono::seconds(10)));
    EXPECT_GE(playhead(), from);
    panel->stop();
    EXPECT_FALSE(playing());
    panel->stop();
    EXPECT_FALSE(playing()) << "a second stop does nothing";
}

TEST_F(PlayerPlaybackTest, OnePlaybackPlaysEveryCompositionShown) {
    showClip();
    const Playback::Object* playback = panel->playback();
    click("forwardButton");
    click("playButton");
    ASSERT_TRUE(playing());

    panel->setComposition(nullptr);
    EXPECT_EQ(panel->playback(), playback) << "the playback stays for those who were handed it";
    EXPECT_EQ(playback->video, nullptr);
    EXPECT_EQ(playback->position, nullptr);
    EXPECT_FALSE(playing()) << "nothing plays without a composition";
    EXPECT_FALSE(panel->findChild<QToolButton*>(QStringLiteral("playButton"))->isEnabled());
    panel->start(false);
    EXPECT_FALSE(playing());

    panel->setComposition(composition);
    EXPECT_EQ(playback->video, composition->video);
    EXPECT_EQ(playback->position, composition->marker);
    for (int i = 0; i < 2 * CLIP_SECONDS; ++i)
        click("backwardButton");
    EXPECT_TRUE(showsFrame(0));
    click("playButton");
    EXPECT_TRUE(TestSupport::waitUntil([&] { return shown() > FPS / 2; }, std::chrono::seconds(20)))
        << "the composition plays again";
    panel->stop();
}

}  // namespace
}  // namespace PlayerTest
