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
    // The playhead's distance from the middle of the viewport, in pixels.
    double offCentre() {
        const QPoint at = view().mapFromScene(scene().markerItem()->scenePos());
        return at.x() - view().viewport()->width() / 2.0;
    }
    // Playback from one time to another in ticks of half a second.
    void playOn(long long from, long long to) {
        for (long long ms = from; ms < to; ms += 500)
            player.play(playhead(), ms);
        player.play(playhead(), to);
    }

    // Ten minutes of video at the default zoom, shown from its start with
    // the playhead there.
    void followLongTimeline() {
        follow();
        edit([](Timeline::Object& w) { newVideoWithAudio(w, 0, 600000); });
        ASSERT_TRUE(waitForPlayhead());
        widget.setScale(widget.defaultScale());
        scrollBar().setValue(scrollBar().minimum());
        player.play(playhead(), 0);
    }

    Player player;
};

TEST_F(PlayheadTest, PlaybackIsFollowedUntilTheUserScrollsAwayAndASeekFollowsAgain) {
    ASSERT_NO_FATAL_FAILURE(followLongTimeline());
    const auto visibleMs = static_cast<long long>(scene().visibleClipsArea().width());
    ASSERT_LT(visibleMs, 100000) << "the view shows a part of the clip";

    // Within the view the playhead moves alone.
    const int start = scrollBar().value();
    playOn(0, visibleMs / 2);
    EXPECT_EQ(scrollBar().value(), start);
    EXPECT_TRUE(scene().followsPlayhead());

    // Leaving the view, it takes the view along.
    playOn(visibleMs / 2, visibleMs * 6 / 5);
    EXPECT_GT(scrollBar().value(), start);
    EXPECT_TRUE(playheadInView());

    // The user scrolls away: playback no longer moves the view.
    scrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    scrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_FALSE(playheadInView());
    EXPECT_FALSE(scene().followsPlayhead());
    const int scrolled = scrollBar().value();
    playOn(visibleMs * 6 / 5, visibleMs * 6 / 5 + 3000);
    EXPECT_EQ(scrollBar().value(), scrolled);
    EXPECT_FALSE(playheadInView());

    // A seek centres the view on the playhead, and playback from there is
    // followed again.
    scene().markerUserChange(300000);
    EXPECT_EQ(playhead()->position, 300000);
    EXPECT_TRUE(playheadInView());
    EXPECT_NEAR(offCentre(), 0, 2);
    const int seeked = scrollBar().value();
    playOn(300000, 300000 + visibleMs);
    EXPECT_GT(scrollBar().value(), seeked);
    EXPECT_TRUE(playheadInView());
    EXPECT_TRUE(scene().followsPlayhead());
}

TEST_F(PlayheadTest, APlayheadThatPlaybackBringsBackIntoViewIsFollowedAgain) {
    ASSERT_NO_FATAL_FAILURE(followLongTimeline());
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
    ASSERT_NO_FATAL_FAILURE(followLongTimeline());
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
    const Timeline::Clip* title = nullptr;
    edit([&](Timeline::Object& w) {
        first = newClip(w, TrackTypes::MainVideo, 0, 4000);
        second = newClip(w, TrackTypes::MainVideo, 4000, 3000);
        music = newClip(w, TrackTypes::MainAudio, 1000, 4000);
        title = newClip(w, TrackTypes::Titles, 5500, 1000);
    });
    ASSERT_TRUE(waitForPlayhead());
    const auto lit = [&] {
        std::set<const Timeline::Clip*> clips;
        for (const Timeline::Clip* clip : {first, second, music, title})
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
        {5200, {second}},
        {6000, {second, title}},
        {7000, {second}},
        {0, {first}},
    };
    for (const auto& row : rows) {
        player.play(playhead(), row.position);
        ASSERT_EQ(playhead()->position, row.position);
        EXPECT_EQ(lit(), row.lit) << row.position;
    }
}

}  // namespace
}  // namespace TimelineViewTests
