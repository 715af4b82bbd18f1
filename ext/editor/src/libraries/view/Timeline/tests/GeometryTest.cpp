// How the scene maps time to the screen: the scene rectangle against the
// timeline's length and the zoom, the playhead and the vertical scroll
// across zoom changes, and the invitation picture of an empty timeline.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/TrackHeaderItem.h"

#include <widgets/Sticky/StickyMoveController.h>

#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QScrollBar>

namespace TimelineViewTests {
namespace {

using GeometryTest = TimelineViewTest;

TEST_F(GeometryTest, TheSceneRectangleFollowsTheLengthAndTheZoom) {
    follow();
    ASSERT_EQ(scene().leftHeaderSpace(), 62);
    const int left = 62 + view().sceneBeginPadding();
    const struct {
        long long length;
        int level;
        double msPerPixel;
    } rows[] = {{30000, 17, 50.0}, {30000, 22, 10.0}, {90000, 22, 10.0}, {90000, 9, 1200.0}, {0, 17, 50.0}};
    for (const auto& row : rows) {
        edit([&](Timeline::Object& w) {
            for (const Timeline::Clip* clip : timeline->clipsAt(TrackTypes::MainVideo))
                w.clips.erase(clip);
            if (row.length)
                newClip(w, TrackTypes::MainVideo, 0, row.length);
        });
        widget.setScale(row.level);
        const QRectF rect = scene().contentRect();
        EXPECT_DOUBLE_EQ(rect.x(), -left * row.msPerPixel) << row.length << " " << row.level;
        EXPECT_DOUBLE_EQ(rect.width(), left * row.msPerPixel + 500 * row.msPerPixel + row.length)
            << row.length << " " << row.level;
        EXPECT_EQ(scene().duration(), row.length);
    }
}

// Each track's reach is kept apart: a change on one track leaves the others'
// as they were, and the length is the furthest of them after every change.
TEST_F(GeometryTest, TheLengthIsTheFurthestReachOfAnyTrackAfterEachChange) {
    follow();
    const Timeline::Clip* main = nullptr;
    const Timeline::Clip* music = nullptr;
    const Timeline::Clip* title = nullptr;
    edit([&](Timeline::Object& w) {
        main = newClip(w, TrackTypes::MainVideo, 0, 10000);
        music = newClip(w, TrackTypes::MainAudio, 2000, 12000);
        title = newClip(w, TrackTypes::Titles, 1000, 2000);
    });
    EXPECT_EQ(scene().duration(), 14000);
    const struct {
        const char* change;
        std::function<void(Timeline::Object&)> edit;
        long long length;
    } rows[] = {
        {"music shortened", [&](Timeline::Object& w) { w.clips.at(music).duration = 6000; }, 10000},
        {"title moved", [&](Timeline::Object& w) { w.clips.at(title).timestamp = 5000; }, 10000},
        {"main lengthened", [&](Timeline::Object& w) { w.clips.at(main).duration = 16000; }, 16000},
        {"music moved on", [&](Timeline::Object& w) { w.clips.at(music).timestamp = 15000; }, 21000},
        {"main shortened", [&](Timeline::Object& w) { w.clips.at(main).duration = 12000; }, 21000},
        {"music removed", [&](Timeline::Object& w) { w.clips.erase(music); }, 12000},
        {"main clip added", [&](Timeline::Object& w) { newClip(w, TrackTypes::MainVideo, 12000, 3000); }, 15000},
    };
    for (const auto& row : rows) {
        edit(row.edit);
        EXPECT_EQ(scene().duration(), row.length) << row.change;
    }
}

TEST_F(GeometryTest, DuringAnEditTheSceneNeverNarrows) {
    follow();
    const Timeline::Clip* first = nullptr;
    edit([&](Timeline::Object& w) {
        first = newClip(w, TrackTypes::MainVideo, 0, 3000);
        newClip(w, TrackTypes::MainVideo, 3000, 3000);
    });
    widget.setScale(22);
    const qreal width = scene().contentRect().width();
    startDrag(first, QPoint(200, 0));
    ASSERT_TRUE(scene().editInProgress());
    scene().setFreeSpace(0);
    EXPECT_EQ(scene().contentRect().width(), width);
    scene().moveController()->abortDrag();
    scene().rescale();
    EXPECT_EQ(scene().contentRect().width(), width - 500 * 10);
}

TEST_F(GeometryTest, ZoomingKeepsThePlayheadCentredAndTheVerticalScroll) {
    widget.resize(700, 220);
    follow();
    edit([&](Timeline::Object& w) {
        const Timeline::Clip* video = newVideoWithAudio(w, 0, 120000);
        newClip(w, TrackTypes::Titles, 1000, 5000, video, 1000);
        newClip(w, TrackTypes::MainAudio, 0, 100000);
    });
    ASSERT_TRUE(waitForPlayhead());
    widget.setScale(17);
    scene().markerUserChange(40000);
    QScrollBar* vertical = view().verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 0) << "the tracks should be taller than the view";
    vertical->setValue(vertical->maximum() / 2);
    const int kept = vertical->value();

    for (int level : {20, 15, 24, 17}) {
        widget.setScale(level);
        const int x = view().mapFromScene(scene().markerItem()->scenePos()).x();
        EXPECT_NEAR(x, view().viewport()->width() / 2, 2) << level;
        EXPECT_EQ(vertical->value(), kept) << level;
    }
}

TEST_F(GeometryTest, TheInvitationShowsOnlyWhileTheTimelineIsEmpty) {
    follow();
    QGraphicsPixmapItem* invitation = scene().invitationItem();
    EXPECT_TRUE(invitation->isVisible());
    EXPECT_FALSE(invitation->pixmap().isNull());
    // It starts invitationIndent pixels into the clip area, centred on the
    // main video track's header.
    const QPoint at = view().mapFromScene(invitation->scenePos());
    const QPoint clips = view().mapFromScene(scene().visibleClipsArea().topLeft());
    EXPECT_NEAR(at.x(), clips.x() + view().invitationIndent(), 1);
    const QRectF header = scene().trackInfo(TrackTypes::MainVideo).header->sceneBoundingRect();
    const QRectF picture = invitation->sceneBoundingRect();
    EXPECT_NEAR(picture.center().y(), header.center().y(), 1);

    const Timeline::Clip* clip = nullptr;
    edit([&](Timeline::Object& w) { clip = newClip(w, TrackTypes::MainAudio, 0, 5000); });
    EXPECT_FALSE(invitation->isVisible());
    edit([&](Timeline::Object& w) { w.clips.erase(clip); });
    EXPECT_TRUE(invitation->isVisible());
}

TEST_F(GeometryTest, WithoutAPictureTheInvitationShowsNothing) {
    view().setInvitationPixmapTpl(QString());
    follow();
    EXPECT_TRUE(scene().invitationItem()->pixmap().isNull());
}

}  // namespace
}  // namespace TimelineViewTests
