// Dragging clips with the mouse: the items that move together, where they
// land, and the one change of the model that the drop makes.
#include "UserInput.h"

#include "view/Timeline/ClipMoveController.h"
#include "view/Timeline/Items/LinkItem.h"
#include "view/Timeline/Items/PlaceholderItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"

#include <interface/Timeline/ClipOrderT.h>

#include <widgets/Sticky/StickyArea.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

namespace TimelineViewTests {
namespace {

class DragTest : public UserInputTest {
protected:
    TrackTypes::TrackType tapeOf(const Timeline::Clip* clip) {
        return scene().tapeTrack(scene().links()->findArea(item(clip)));
    }

    // Every clip of the model has an item on the tape of its track, at
    // its start and as wide as its duration; every link of the model is
    // the view's.
    void expectModelMatchesView() {
        EXPECT_EQ(scene().clipItemCount(), static_cast<int>(timeline->clips.size()));
        for (const auto& [clip, timing] : timeline->clips) {
            TimelineScene::ClipItem* shown = item(clip);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->timing().timestamp, timing.timestamp);
            EXPECT_EQ(shown->timing().duration, timing.duration);
            EXPECT_EQ(tapeOf(clip), timing.track);
            const auto link = timeline->links.find(clip);
            QGraphicsItem* master = scene().links()->masterOf(shown);
            if (link == timeline->links.end())
                EXPECT_EQ(master, nullptr);
            else
                EXPECT_EQ(master, item(link->second.master));
        }
    }

    long long start(const Timeline::Clip* clip) { return timeline->clips.at(clip).timestamp; }
};

TEST_F(DragTest, ReorderingTheMainTrackMovesTheClipAndTheModelFollows) {
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
    const Timeline::Clip* c = nullptr;
    edit([&](Timeline::Object& w) {
        a = newClip(w, TrackTypes::MainVideo, 0, 3000);
        b = newClip(w, TrackTypes::MainVideo, 3000, 3000);
        c = newClip(w, TrackTypes::MainVideo, 6000, 3000);
    });
    scene().setScaleFactor(20);
    ASSERT_TRUE(waitForPlayhead());
    QSignalSpy started(&scene(), &TimelineScene::editStarted);
    QSignalSpy finished(&scene(), &TimelineScene::editFinished);
    const int changes = requester.changes;

    press(a);
    moveBy(QPointF(7000, 0));
    ASSERT_TRUE(scene().editInProgress());
    EXPECT_EQ(started.count(), 1);
    // The placeholder spans the dragged clip and stands on the main tape.
    auto* placeholder = dynamic_cast<TimelineScene::PlaceholderItem*>(scene().moveController()->placeholder());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->boundingRect(), QRectF(0, 0, 3000, item(a)->boundingRect().height()));
    EXPECT_TRUE(scene().trackInfo(TrackTypes::MainVideo).tape->contains(placeholder));
    // The clips left on the main track stack from the first down.
    EXPECT_EQ(item(b)->zValue(), 2);
    EXPECT_EQ(item(c)->zValue(), 1);
    EXPECT_EQ(item(a)->opacity(), 0.5);
    release(QPointF(7000, 0));

    EXPECT_FALSE(scene().editInProgress());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(requester.changes, changes + 1) << "one change for the whole drop";
    EXPECT_EQ(start(b), 0);
    EXPECT_EQ(start(c), 3000);
    EXPECT_EQ(start(a), 6000);
    expectModelMatchesView();
    EXPECT_EQ(timeline->composition->marker->position, 6000);  // the playhead goes to the dropped clip
}

TEST_F(DragTest, AMainClipDraggedOntoTheOverlayTrackBecomesAnOverlayOfTheClipUnderIt) {
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
    edit([&](Timeline::Object& w) {
        a = newClip(w, TrackTypes::MainVideo, 0, 6000);
        b = newClip(w, TrackTypes::MainVideo, 6000, 2000);
    });
    scene().setScaleFactor(20);
    // From the second clip's left part up to the overlay row, over the first clip.
    const QPointF at(6500, center(b).y());
    drag(b, QPointF(1000 - 6000, rowOf(TrackTypes::OverlayVideo) - at.y()), at);

    EXPECT_EQ(timeline->clips.at(b).track, TrackTypes::OverlayVideo);
    EXPECT_EQ(timeline->clips.at(a).timestamp, 0);
    ASSERT_EQ(timeline->links.count(b), 1u);
    EXPECT_EQ(timeline->links.at(b).master, a);
    expectModelMatchesView();
}

TEST_F(DragTest, LinkedAudioAndSlavesFollowTheirMasters) {
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
    const Timeline::Clip* title = nullptr;
    edit([&](Timeline::Object& w) {
        a = newVideoWithAudio(w, 0, 3000);
        b = newVideoWithAudio(w, 3000, 3000);
        title = newClip(w, TrackTypes::Titles, 500, 1000, a, 500);
    });
    scene().setScaleFactor(20);
    const Timeline::Clip* audioOfA = nullptr;
    for (const auto& [clip, link] : timeline->links)
        if (link.master == a && timeline->clips.at(clip).track == TrackTypes::LinkedAudio)
            audioOfA = clip;
    ASSERT_NE(audioOfA, nullptr);

    press(a);
    moveBy(QPointF(4500, 0));
    // The title moves along as a follower; the audio rides on its video.
    EXPECT_EQ(scene().moveController()->moving(), QList<QGraphicsItem*>{item(a)});
    release(QPointF(4500, 0));

    EXPECT_EQ(start(b), 0);
    EXPECT_EQ(start(a), 3000);
    EXPECT_EQ(start(audioOfA), 3000);
    EXPECT_EQ(start(title), 3500);
    EXPECT_EQ(timeline->links.at(title).master, a);
    EXPECT_EQ(timeline->links.at(title).offset, 500);
    EXPECT_EQ(item(audioOfA)->x(), item(a)->x());
    expectModelMatchesView();
}

TEST_F(DragTest, AVideoTrackDragTakesTheSelectedClipsOfItsTrackOnly) {
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
    const Timeline::Clip* c = nullptr;
    const Timeline::Clip* overlay = nullptr;
    edit([&](Timeline::Object& w) {
        a = newClip(w, TrackTypes::MainVideo, 0, 2000);
        b = newClip(w, TrackTypes::MainVideo, 2000, 2000);
        c = newClip(w, TrackTypes::MainVideo, 4000, 4000);
        overlay = newClip(w, TrackTypes::OverlayVideo, 5000, 1000, c, 1000);
    });
    scene().setScaleFactor(20);
    for (const Timeline::Clip* selected : {a, b, overlay})
        item(selected)->setSelected(true);

    press(b);
    moveBy(QPointF(0, 30));
    ASSERT_TRUE(scene().editInProgress());
    EXPECT_EQ(scene().moveController()->moving(), (QList<QGraphicsItem*>{item(a), item(b)}));
    EXPECT_EQ(item(overlay)->opacity(), 1.0);  // neither moving nor following
    release(QPointF(0, 30));
    expectModelMatchesView();
}

TEST_F(DragTest, LinkedAudioSelectedWithItsVideoMovesAlone) {
    const Timeline::Clip* video = nullptr;
    edit([&](Timeline::Object& w) {
        video = newVideoWithAudio(w, 0, 4000);
        newClip(w, TrackTypes::MainVideo, 4000, 2000);
    });
    const Timeline::Clip* audio = timeline->trackTiming(TrackTypes::LinkedAudio).begin()->second;
    scene().setScaleFactor(20);
    item(video)->setSelected(true);
    item(audio)->setSelected(true);

    press(audio);
    moveBy(QPointF(0, 30));
    ASSERT_TRUE(scene().editInProgress());
    EXPECT_EQ(scene().moveController()->moving(), QList<QGraphicsItem*>{item(audio)});
    release(QPointF(0, 30));
    expectModelMatchesView();
}

TEST_F(DragTest, ATitleDraggedAlongItsTrackSnapsToTheMainClipsEdges) {
    const Timeline::Clip* title = nullptr;
    edit([&](Timeline::Object& w) {
        const Timeline::Clip* a = newClip(w, TrackTypes::MainVideo, 0, 3000);
        newClip(w, TrackTypes::MainVideo, 3000, 5000);
        title = newClip(w, TrackTypes::Titles, 500, 1000, a, 500);
    });
    scene().setScaleFactor(20);  // the anchor area of 8 pixels is 160 ms
    // Grabbed 200 ms inside its left edge, the title's edge is brought to
    // 100 ms before the clip boundary at 3000.
    const QPointF at(700, center(title).y());
    drag(title, QPointF(2400, 0), at);
    EXPECT_EQ(start(title), 3000);
    expectModelMatchesView();

    // Farther than the anchor area from any edge it lands where it was dropped.
    drag(title, QPointF(1000, 0), QPointF(3200, center(title).y()));
    EXPECT_EQ(start(title), 4000);
    expectModelMatchesView();
}

TEST_F(DragTest, AGroupOnTheTitlesTrackStartsAtTheLatest10MsBeforeTheMainTracksEnd) {
    const Timeline::Clip* first = nullptr;
    const Timeline::Clip* second = nullptr;
    edit([&](Timeline::Object& w) {
        const Timeline::Clip* a = newClip(w, TrackTypes::MainVideo, 0, 8000);
        first = newClip(w, TrackTypes::Titles, 0, 1000, a, 0);
        second = newClip(w, TrackTypes::Titles, 2000, 1000, a, 2000);
    });
    scene().setScaleFactor(20);
    item(first)->setSelected(true);
    item(second)->setSelected(true);

    // Far beyond the main track's end: the rightmost title may start no
    // later than 10 ms before 8000.
    drag(first, QPointF(12000, 0));
    EXPECT_EQ(start(second), 7990);
    EXPECT_EQ(start(first), 5990);
    expectModelMatchesView();
}

TEST_F(DragTest, TheDraggedClipLeavesItsHandlesAndEnvelopesUntilTheDrop) {
    const Timeline::Clip* a = nullptr;
    edit([&](Timeline::Object& w) {
        a = newClip(w, TrackTypes::MainVideo, 0, 3000);
        newClip(w, TrackTypes::MainVideo, 3000, 3000);
    });
    scene().setScaleFactor(20);
    ASSERT_TRUE(waitForPlayhead());
    clickAt(center(a));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return scene().editedItem() == item(a); }));
    const auto decorated = [&](TimelineScene::ClipItem* with) {
        return scene().resizeDecoration()->clipItem() == with && scene().cropEnvelopeDecoration()->target() == with &&
               scene().moveEnvelopeDecoration()->target() == with &&
               ((item(a)->highlight() & TimelineScene::ClipItem::EditHighlight) != 0) == (with != nullptr);
    };
    ASSERT_TRUE(decorated(item(a)));

    press(a);
    moveBy(QPointF(4000, 0));
    ASSERT_TRUE(scene().editInProgress());
    EXPECT_EQ(scene().editedItem(), nullptr);
    EXPECT_TRUE(decorated(nullptr)) << "no handle or envelope follows the dragged clip";
    release(QPointF(4000, 0));
    EXPECT_EQ(start(a), 3000);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return scene().editedItem() == item(a); }));
    EXPECT_TRUE(decorated(item(a)));

    // A drop where the clip was changes nothing in the model; the handles come back all the same.
    press(a);
    moveBy(QPointF(0, 40));
    ASSERT_TRUE(scene().editInProgress());
    EXPECT_TRUE(decorated(nullptr));
    release(QPointF(0, 0));
    EXPECT_EQ(start(a), 3000);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return scene().editedItem() == item(a); }));
    EXPECT_TRUE(decorated(item(a)));
}

TEST_F(DragTest, AClipDroppedOnARowOutOfViewEndsInsideTheViewport) {
    const Timeline::Clip* main = nullptr;
    const Timeline::Clip* moved = nullptr;
    edit([&](Timeline::Object& w) {
        main = newClip(w, TrackTypes::MainVideo, 0, 30000);
        moved = newClip(w, TrackTypes::MainVideo, 30000, 3000);
    });
    scene().setScaleFactor(20);
    ASSERT_TRUE(waitForPlayhead());
    // A low window with the main row at its top: the overlay row lies above the view.
    widget.resize(900, 180);
    QCoreApplication::processEvents();
    view().ensureVisible(item(moved), 0, 0);
    QScrollBar* rows = view().verticalScrollBar();
    rows->setValue(rows->value() + view().mapFromScene(item(moved)->sceneBoundingRect().topLeft()).y());
    QCoreApplication::processEvents();
    const QRectF visible = view().mapToScene(view().viewport()->rect()).boundingRect();
    ASSERT_GT(visible.top(), rowOf(TrackTypes::OverlayVideo)) << "the overlay row is out of view";

    const QPointF at = center(moved);
    drag(moved, QPointF(-25000, rowOf(TrackTypes::OverlayVideo) - at.y()), at);
    ASSERT_EQ(timeline->clips.at(moved).track, TrackTypes::OverlayVideo);
    const QRectF shown = view().mapToScene(view().viewport()->rect()).boundingRect();
    EXPECT_TRUE(shown.intersects(item(moved)->sceneBoundingRect()))
        << "the dropped clip is in view: " << shown.top() << " to " << shown.bottom();
    EXPECT_EQ(timeline->links.at(moved).master, main);
}

TEST(ClipMoveControllerCompare, RowsWeighMoreThanColumns) {
    const struct {
        QPointF a;
        QPointF b;
        bool aNearer;
    } rows[] = {
        {{100, 0}, {0, 10}, true},   // 10000 < 200 x 100
        {{150, 0}, {0, 10}, false},  // 22500 > 20000
        {{10, 0}, {10, 0}, false},   // strictly nearer only
        {{0, -1}, {14, 0}, false},   // 200 > 196
        {{0, -1}, {15, 0}, true},    // 200 < 225
    };
    TimelineScene::ClipMoveController controller(nullptr, nullptr);
    for (const auto& row : rows)
        EXPECT_EQ(controller.pointCompareInner(QPointF(), row.a, row.b), row.aNearer) << row.a.x() << " " << row.b.x();
}

TEST(ClipOrders, TheFirstLeastClipAndAnEmptyTimingFunction) {
    Timeline::Object timeline;
    const Timeline::Clip* late = newClip(timeline, TrackTypes::MainVideo, 5000, 1000);
    const Timeline::Clip* title = newClip(timeline, TrackTypes::Titles, 1000, 1000);
    const Timeline::Clip* alsoTitle = newClip(timeline, TrackTypes::Titles, 1000, 1000);
    const std::vector<const Timeline::Clip*> clips{late, alsoTitle, title};
    EXPECT_EQ(minClipBy<ClipTimestampOrder>(clips, &timeline), alsoTitle);  // the first among equals
    EXPECT_EQ(minClipBy<ClipTimingOrder>(clips, &timeline), late);          // track before time
    using Order = ClipOrderT<const Timeline::Clip*, ClipTimingOrder>;
    const Order empty{Order::Timing()};
    EXPECT_THROW(empty(late, title), boost::bad_function_call);
    for (const auto& entry : timeline.clips)
        delete entry.first;
}

}  // namespace
}  // namespace TimelineViewTests
