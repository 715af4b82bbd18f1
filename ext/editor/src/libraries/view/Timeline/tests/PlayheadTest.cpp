// The playhead: moved by the user and by playback, followed by the view
// until the user scrolls it away, and lighting up the clips it runs through.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/MarkerItem.h"

#include <interface/Composition/MarkerView.h>

#include <QtWidgets/QScrollBar>

namespace TimelineViewTests {
namespace {

// Moves the playhead as playback does: each position with "user" false.
class Player : public Composition::MarkerView {
public:
    Player() : PubSub::Agent("TimelineViewTests::Player") {}
    void play(const Composition::Marker* marker, long long ms) {
        if (!markerIsObserved(marker))
            markerObserve(marker);
        auto chain = change(marker);
        chain->position = ms;
        chain->user = false;
    }
};

class PlayheadTest : public TimelineViewTest {
protected:
    const Composition::Marker* playhead() const { return timeline->composition->marker; }
    QScrollBar& scrollBar() { return *view().horizontalScrollBar(); }
    bool playheadInView() { return !scene().visibleArea(scene().markerItem()).isEmpty(); }
    // The playhead's distance from the middle of the clips' visible area, in pixels.
    double offCentre() {
        const QRectF area = scene().visibleClipsArea();
        return (scene().markerItem()->x() - area.center().x()) / scene().scaleFactor();
    }

    Player player;
};

TEST_F(PlayheadTest, PlaybackIsFollowedUntilTheUserScrollsAwayAndASeekFollowsAgain) {
    follow();
    edit([](Timeline::Object& w) { newVideoWithAudio(w, 0, 600000); });
    ASSERT_TRUE(waitForPlayhead());
    scrollBar().setValue(scrollBar().minimum());
    player.play(playhead(), 0);
    const double visibleMs = scene().visibleClipsArea().width();
    ASSERT_LT(visibleMs, 100000) << "the view shows a part of the clip";

    // Within the view the playhead moves alone.
    const int start = scrollBar().value();
    player.play(playhead(), static_cast<long long>(visibleMs / 2));
    EXPECT_EQ(scrollBar().value(), start);
    EXPECT_TRUE(scene().followsPlayhead());

    // Leaving the view, it takes the view along.
    player.play(playhead(), static_cast<long long>(visibleMs * 1.2));
    EXPECT_GT(scrollBar().value(), start);
    EXPECT_TRUE(playheadInView());
    EXPECT_NEAR(offCentre(), 0, 2);

    // The user scrolls away: playback no longer moves the view.
    scrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    scrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_FALSE(playheadInView());
    EXPECT_FALSE(scene().followsPlayhead());
    const int scrolled = scrollBar().value();
    for (long long step = 1; step <= 3; ++step)
        player.play(playhead(), static_cast<long long>(visibleMs * 1.2) + step * 1000);
    EXPECT_EQ(scrollBar().value(), scrolled);
    EXPECT_FALSE(playheadInView());

    // A seek shows the playhead and is followed from then on.
    scene().markerUserChange(300000);
    EXPECT_EQ(playhead()->position, 300000);
    EXPECT_TRUE(playheadInView());
    EXPECT_NEAR(offCentre(), 0, 2);
    EXPECT_TRUE(scene().followsPlayhead());
    const int seeked = scrollBar().value();
    player.play(playhead(), 300000 + static_cast<long long>(visibleMs));
    EXPECT_GT(scrollBar().value(), seeked);
    EXPECT_TRUE(playheadInView());
}

TEST_F(PlayheadTest, APlayheadThatPlaybackBringsBackIntoViewIsFollowedAgain) {
    follow();
    edit([](Timeline::Object& w) { newVideoWithAudio(w, 0, 600000); });
    ASSERT_TRUE(waitForPlayhead());
    scrollBar().setValue(scrollBar().minimum());
    player.play(playhead(), 0);
    const double visibleMs = scene().visibleClipsArea().width();

    // The user looks ahead; playback reaches the part shown.
    scrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_FALSE(playheadInView());
    const QRectF shown = scene().visibleClipsArea();
    player.play(playhead(), static_cast<long long>(shown.center().x()));
    EXPECT_TRUE(scene().followsPlayhead());
    const int scrolled = scrollBar().value();
    player.play(playhead(), static_cast<long long>(shown.right() + visibleMs / 4));
    EXPECT_GT(scrollBar().value(), scrolled);
    EXPECT_TRUE(playheadInView());
}

TEST_F(PlayheadTest, TheUserMovesThePlayheadWithinTheTimelineAndARepeatOnlyShowsIt) {
    follow();
    edit([](Timeline::Object& w) { newVideoWithAudio(w, 0, 600000); });
    ASSERT_TRUE(waitForPlayhead());
    scene().markerUserChange(5000);
    EXPECT_EQ(playhead()->position, 5000);
    EXPECT_TRUE(playhead()->user);
    EXPECT_EQ(scene().markerItem()->x(), 5000);

    scene().markerUserChange(-100);
    EXPECT_EQ(playhead()->position, 0);

    // The same position again changes nothing in the model, but brings the
    // playhead back into view.
    scrollBar().setValue(scrollBar().maximum());
    ASSERT_FALSE(playheadInView());
    player.play(playhead(), 0);
    const int changes = requester.changes;
    scene().markerUserChange(0);
    EXPECT_EQ(playhead()->position, 0);
    EXPECT_FALSE(playhead()->user) << "no change was asked for";
    EXPECT_TRUE(playheadInView());
    EXPECT_EQ(requester.changes, changes);
}

TEST_F(PlayheadTest, ThePlayheadLightsUpTheClipsItRunsThrough) {
    follow();
    const Timeline::Clip* first = nullptr;
    const Timeline::Clip* second = nullptr;
    const Timeline::Clip* music = nullptr;
    edit([&](Timeline::Object& w) {
        first = newClip(w, TrackTypes::MainVideo, 0, 4000);
        second = newClip(w, TrackTypes::MainVideo, 4000, 3000);
        music = newClip(w, TrackTypes::MainAudio, 1000, 4000);
    });
    ASSERT_TRUE(waitForPlayhead());
    const auto lit = [&] {
        std::set<const Timeline::Clip*> clips;
        for (const Timeline::Clip* clip : {first, second, music})
            if (item(clip)->highlight() & TimelineScene::ClipItem::PlaybackHighlight)
                clips.insert(clip);
        return clips;
    };
    const struct {
        long long position;
        std::set<const Timeline::Clip*> lit;
    } rows[] = {
        {1000, {first, music}},
        {4000, {first, second, music}},  // both ends belong to a clip
        {5000, {second, music}},
        {7000, {second}},
        {7001, {}},
        {0, {first}},
    };
    for (const auto& row : rows) {
        player.play(playhead(), row.position);
        EXPECT_EQ(lit(), row.lit) << row.position;
    }
}

}  // namespace
}  // namespace TimelineViewTests
