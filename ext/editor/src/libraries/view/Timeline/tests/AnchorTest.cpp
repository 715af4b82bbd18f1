// The times that dragged edges snap to: the anchors of each track, the
// nearest one with the main video track's competing, and the snapped
// pointer position within the style's anchor area.
#include "TimelineViewFixture.h"

#include "view/Timeline/TimelineGraphicsView.h"

#include <interface/Ruler/Object.h>

namespace TimelineViewTests {
namespace {

class AnchorTest : public TimelineViewTest {
protected:
    // Ends of clips: 2500 on the main video track (its second clip is
    // skipped), 1000 and 3000 on the overlay track.
    void anchorsOfThePart() {
        follow();
        edit([&](Timeline::Object& w) {
            newClip(w, TrackTypes::MainVideo, 0, 2500);
            skipped = newClip(w, TrackTypes::MainVideo, 2500, 3500);
            newClip(w, TrackTypes::OverlayVideo, 0, 1000);
            newClip(w, TrackTypes::OverlayVideo, 1500, 1500);
        });
        ASSERT_EQ(timeline->clips.at(skipped).timestamp, 2500);
        scene().updateMouseAnchors(2, [this](const Timeline::Clip* clip) { return clip == skipped; });
    }
    const Timeline::Clip* skipped = nullptr;
};

TEST_F(AnchorTest, FindNearestAnchorLetsTheMainTrackCompeteAndWinTies) {
    anchorsOfThePart();
    const struct {
        TrackTypes::TrackType track;
        long long ms;
        long long anchor;
    } rows[] = {
        {TrackTypes::OverlayVideo, 2600, 2500},  // the main track's anchor is nearer
        {TrackTypes::OverlayVideo, 1100, 1000},
        {TrackTypes::OverlayVideo, 1000, 2500},  // an own anchor at the time itself does not count
        {TrackTypes::OverlayVideo, 2800, 3000},
        {TrackTypes::OverlayVideo, 2750, 2500},  // a tie goes to the main track
        {TrackTypes::OverlayVideo, 2000, 2500},  // 1000 and 3000 tie: the earlier, then the main track's nearer
        {TrackTypes::OverlayVideo, 5000, 3000},  // after the last anchor
        {TrackTypes::OverlayVideo, 0, 1000},     // before the first
        {TrackTypes::MainVideo, 100, 2500},
        {TrackTypes::Titles, 4000, 2500},  // a track without anchors takes the main track's
    };
    for (const auto& row : rows)
        EXPECT_EQ(scene().findNearestAnchor(row.track, row.ms), row.anchor) << row.track << " " << row.ms;
}

TEST_F(AnchorTest, WithoutAnchorsATimeIsItsOwnNearest) {
    follow();
    scene().updateMouseAnchors(19, {});
    EXPECT_EQ(scene().findNearestAnchor(TrackTypes::OverlayVideo, 1234), 1234);
    EXPECT_EQ(scene().findNearestAnchor(TrackTypes::MainVideo, 0), 0);
}

TEST_F(AnchorTest, FlagsChooseStartsOrEnds) {
    follow();
    edit([&](Timeline::Object& w) {
        newClip(w, TrackTypes::MainVideo, 0, 2000);
        newClip(w, TrackTypes::MainAudio, 300, 1000);
    });
    const struct {
        int flags;
        TrackTypes::TrackType track;
        long long ms;
        long long anchor;
    } rows[] = {
        {1, TrackTypes::MainAudio, 1200, 300},   // starts only
        {2, TrackTypes::MainAudio, 400, 1300},   // ends only
        {4, TrackTypes::MainAudio, 400, 1300},
        {8, TrackTypes::MainAudio, 400, 300},    // both
        {8, TrackTypes::MainAudio, 1200, 1300},
        {2, TrackTypes::MainVideo, 100, 2000},
    };
    for (const auto& row : rows) {
        scene().updateMouseAnchors(row.flags, {});
        EXPECT_EQ(scene().findNearestAnchor(row.track, row.ms), row.anchor) << row.flags << " " << row.ms;
    }
}

TEST_F(AnchorTest, TheRulersBeatsAreAnchorsOfEveryTrackWithClips) {
    follow();
    edit([&](Timeline::Object& w) {
        newClip(w, TrackTypes::MainVideo, 0, 8000);
        newClip(w, TrackTypes::MainAudio, 0, 1000);
    });
    const Ruler::Object* ruler = widgetRuler();
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(scene().findNearestAnchor(TrackTypes::MainAudio, 5000), 8000);
    RulerEditor().setBeats(ruler, {{3000, false}, {5200, true}});
    ASSERT_EQ(ruler->beats.size(), 2u);
    // The change of the ruler is followed: the anchors are made again.
    EXPECT_EQ(scene().findNearestAnchor(TrackTypes::MainAudio, 5000), 5200);
    EXPECT_EQ(scene().findNearestAnchor(TrackTypes::MainAudio, 2000), 3000);
    scene().updateMouseAnchors(3, {});  // no beats
    EXPECT_EQ(scene().findNearestAnchor(TrackTypes::MainAudio, 5000), 8000);
}

TEST_F(AnchorTest, AnchoredPositionSnapsWithinTheAnchorArea) {
    anchorsOfThePart();
    view().setMouseAnchorArea(10);
    scene().setScaleFactor(50);  // 10 pixels are 500 ms
    const struct {
        TrackTypes::TrackType track;
        QPointF pos;
        QPointF anchored;
    } rows[] = {
        {TrackTypes::MainVideo, {2010, 7}, {2500, 7}},     // 490 ms away: snaps
        {TrackTypes::MainVideo, {1990, 7}, {1990, 7}},     // 510 ms away: stays
        {TrackTypes::MainVideo, {2960.9, 7}, {2500, 7}},   // the time is the integer part
        {TrackTypes::OverlayVideo, {1100, -20}, {1000, -20}},
        {TrackTypes::None, {2400, 7}, {2400, 7}},  // no track: no snapping
    };
    for (const auto& row : rows)
        EXPECT_EQ(scene().anchoredPosition(row.pos, row.track), row.anchored) << row.track << " " << row.pos.x();

    // At 5 ms per pixel the same area is 50 ms.
    scene().setScaleFactor(5);
    EXPECT_EQ(scene().anchoredPosition(QPointF(2460, 0), TrackTypes::MainVideo), QPointF(2500, 0));
    EXPECT_EQ(scene().anchoredPosition(QPointF(2440, 0), TrackTypes::MainVideo), QPointF(2440, 0));
}

}  // namespace
}  // namespace TimelineViewTests
