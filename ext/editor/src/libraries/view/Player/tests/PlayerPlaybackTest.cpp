// The transport bar over the player view: what the picture, the time
// display and the slider show as the user plays, steps and seeks.
#include "PlayerFixture.h"

#include "../PlayerControlPanel.h"
#include "../PlayerView.h"

#include <widgets/KSlider.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/RangeView.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Playback/Object.h>
#include <interface/Playback/View.h>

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

// A tool that bounds the player to a part of the composition, as the
// stabilization preview bounds it to a clip's part.
class Bounds : public Composition::RangeView, public Playback::View {
public:
    Bounds() : PubSub::Agent("Bounds") {
        for (Composition::Range* range : {&first, &second})
            Message::View<Composition::Range>::doAdd(range, true);
        set(&first, 500, 1500);
        set(&second, 1800, 2400);
    }
    ~Bounds() override {
        for (Composition::Range* range : {&first, &second})
            Message::View<Composition::Range>::doRemove(range);
    }
    void set(const Composition::Range* range, long long from, long long to) {
        auto chain = Message::View<Composition::Range>::change(range);
        chain->enabled = true;
        chain->from = from;
        chain->to = to;
    }
    void bound(const Playback::Object* playback, const Composition::Range* range) {
        if (!playbackIsObserved(playback))
            playbackObserve(playback);
        Playback::Details::ObjectViewBase::change(playback)->boundRange = range;
    }

    Composition::Range first;
    Composition::Range second;
};

TEST_F(PlayerPlaybackTest, TheBoundRangeHoldsThePlayheadInside) {
    showClip();
    Bounds bounds;
    KSlider* positions = slider();
    // Clicks on the groove, two thirds and a tenth along.
    const auto seekAt = [&](double along) {
        QTest::mouseClick(positions, Qt::LeftButton, Qt::NoModifier,
                          QPoint(static_cast<int>(positions->width() * along), positions->height() / 2));
        TestSupport::settle();
        return playhead();
    };
    struct Case {
        const char* name;
        const Composition::Range* range;
        double along;
        long long lowest;
        long long highest;
    };
    const Case cases[] = {
        {"past the end", &bounds.first, 2.0 / 3, 1500, 1500},
        {"before the start", &bounds.first, 0.1, 500, 500},
        {"another range", &bounds.second, 0.1, 1800, 1800},
        {"inside it", &bounds.second, 0.7, 1900, 2300},
        {"no bound", nullptr, 0.1, 100, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bounds.bound(panel->playback(), c.range);
        const long long at = seekAt(c.along);
        EXPECT_GE(at, c.lowest);
        EXPECT_LE(at, c.highest);
        // At a bound range's end the picture is the last frame inside it.
        const bool atEnd = c.range && at == c.range->to;
        EXPECT_TRUE(showsFrame(frameAt(atEnd ? at - 1 : at))) << shown();
    }
    // A bound range that shrinks takes the playhead with it.
    bounds.bound(panel->playback(), &bounds.first);
    seekAt(2.0 / 3);
    bounds.set(&bounds.first, 500, 1000);
    TestSupport::settle();
    EXPECT_EQ(playhead(), 1000);
    // The ranges go with this test, before the panel's playback does.
    bounds.bound(panel->playback(), nullptr);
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
