// Trimming the selected clip with its handles, as the user does: a press
// on a handle, moves, a release; the model is read back.
#include "UserInput.h"

#include "view/Timeline/Items/ResizeDecoration.h"

#include <interface/Selection/Set.h>

#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QGraphicsPixmapItem>

#include <map>

namespace TimelineViewTests {
namespace {

using Item = TimelineScene::ClipItem;

// On the main track: A (0 to 4000, a 1000 ms transition half into B), B
// (4000 to 9000, playing 2000 to 7000 of a 8000 ms source, with its sound)
// and C, a picture without a source limit (9000 to 13000); on the main
// audio track M (2000 to 6000 of a 60 s source, from its start).
class TrimHandlesTest : public UserInputTest {
protected:
    TrimHandlesTest() {
        edit([&](Timeline::Object& w) {
            a = newClip(w, TrackTypes::MainVideo, 0, 4000);
            w.clips.at(a).transitionHalf = 1000;
            b = newClip(w, TrackTypes::MainVideo, 4000, 5000);
            w.clips.at(b).sourceDuration = 8000;
            w.clips.at(b).sourcePosition = 2000;
            const_cast<Timeline::Clip*>(b)->sourceDuration = 8000;
            bAudio = newClip(w, TrackTypes::LinkedAudio, 4000, 5000, b);
            w.clips.at(bAudio) = w.clips.at(b);
            w.clips.at(bAudio).track = TrackTypes::LinkedAudio;
            const_cast<Timeline::Clip*>(bAudio)->sourceDuration = 8000;
            c = newClip(w, TrackTypes::MainVideo, 9000, 4000);
            const_cast<Timeline::Clip*>(c)->unlimitedDuration = true;
            m = newClip(w, TrackTypes::MainAudio, 2000, 4000);
        });
        scene().setScaleFactor(20);
        EXPECT_TRUE(waitForPlayhead());
    }

    TimelineScene::ResizeDecoration& handles() { return *scene().resizeDecoration(); }
    // Selects the clip alone with a click, which gives it the handles.
    void choose(const Timeline::Clip* clip) {
        clickAt(center(clip));
        // The model selects the sound of a video with it.
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->selection->items.count(clip) != 0; }));
    }
    // The scene point on the handle's edge, halfway down the handle.
    QPointF edgeOf(QGraphicsPixmapItem* handle) {
        const QPoint device = view().mapFromScene(handle->scenePos()) +
                              QPoint(handle->pixmap().width() / 2, handle->pixmap().height() / 2);
        return view().mapToScene(device);
    }
    QPointF edgeOf(Item::ResizeBorder border) {
        return edgeOf(border == Item::LeftBorder ? handles().leftHandle() : handles().rightHandle());
    }
    const Timeline::ClipTiming& timing(const Timeline::Clip* clip) { return timeline->clips.at(clip); }
    qint64 playhead() { return timeline->composition->marker->position; }

public:  // named by the table of cases
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
    const Timeline::Clip* bAudio = nullptr;
    const Timeline::Clip* c = nullptr;
    const Timeline::Clip* m = nullptr;
};

TEST_F(TrimHandlesTest, HandlesStandOnTheEdgesOfTheSelectedClipOnly) {
    EXPECT_EQ(handles().clipItem(), nullptr);
    EXPECT_FALSE(handles().leftHandle()->isVisible());
    choose(b);
    EXPECT_TRUE(handles().leftHandle()->isVisible());
    EXPECT_TRUE(handles().rightHandle()->isVisible());
    EXPECT_NEAR(edgeOf(Item::LeftBorder).x(), 4000, 20);
    EXPECT_NEAR(edgeOf(Item::RightBorder).x(), 9000, 20);
    EXPECT_EQ(handles().leftHandle()->cursor().shape(), Qt::SizeHorCursor);

    // The sound of a video gets no handles of its own.
    choose(bAudio);
    EXPECT_EQ(handles().clipItem(), nullptr);
    EXPECT_FALSE(handles().rightHandle()->isVisible());
}

TEST_F(TrimHandlesTest, EachEdgeTrimsWithinItsSourceAndNeighbours) {
    const struct {
        const char* what;
        const Timeline::Clip* TrimHandlesTest::*clip;
        Item::ResizeBorder border;
        qreal by;  // ms the pointer moves
        long long timestamp, duration, sourcePosition;
        long long next;  // where C starts afterwards; -1: not asked
    } cases[] = {
        {"lengthening the end pushes the next clip", &TrimHandlesTest::b, Item::RightBorder, 800, 4000, 5800, 2000,
         9800},
        {"shortening the end pulls the next clip", &TrimHandlesTest::b, Item::RightBorder, -2000, 4000, 3000, 2000,
         7000},
        {"the end stops at the source's end", &TrimHandlesTest::b, Item::RightBorder, 6000, 4000, 6000, 2000, 10000},
        {"shortening the start plays later from the source", &TrimHandlesTest::b, Item::LeftBorder, 1000, 4000, 4000,
         3000, 8000},
        {"the start stops at the source's origin", &TrimHandlesTest::b, Item::LeftBorder, -5000, 4000, 7000, 0,
         11000},
        {"a transition half keeps its room", &TrimHandlesTest::a, Item::RightBorder, -3900, 0, 1010, 0, -1},
        {"a picture grows", &TrimHandlesTest::c, Item::RightBorder, 3000, 9000, 7000, 0, -1},
        {"a free track's start moves the clip", &TrimHandlesTest::m, Item::LeftBorder, 1000, 3000, 3000, 1000, -1},
        {"a free track's end", &TrimHandlesTest::m, Item::RightBorder, -1000, 2000, 3000, 0, -1},
    };
    std::map<const Timeline::Clip*, Timeline::ClipTiming> initial;
    for (const Timeline::Clip* each : {a, b, bAudio, c, m})
        initial[each] = timing(each);
    for (const auto& trim : cases) {
        SCOPED_TRACE(trim.what);
        const Timeline::Clip* clip = this->*trim.clip;
        const Timeline::ClipTiming before = timing(clip);
        choose(clip);
        QSignalSpy started(&scene(), &TimelineScene::editStarted);
        QSignalSpy finished(&scene(), &TimelineScene::editFinished);
        pressAt(edgeOf(trim.border));
        ASSERT_TRUE(handles().resizeInProgress());
        EXPECT_TRUE(item(clip)->data(1).toBool()) << "no drag starts while it is trimmed";
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
        EXPECT_EQ(started.count(), 1);
        moveBy(QPointF(trim.by, 0));
        release(QPointF(trim.by, 0));

        EXPECT_FALSE(handles().resizeInProgress());
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(item(clip)->data(1).toBool());
        EXPECT_EQ(timing(clip).timestamp, trim.timestamp);
        EXPECT_EQ(timing(clip).duration, trim.duration);
        EXPECT_EQ(timing(clip).sourcePosition, trim.sourcePosition);
        EXPECT_EQ(timing(clip).track, before.track);
        if (trim.next >= 0) {
            EXPECT_EQ(timing(c).timestamp, trim.next);
        }
        if (clip == b) {
            EXPECT_EQ(timing(bAudio).timestamp, timing(b).timestamp) << "the sound is trimmed alike";
            EXPECT_EQ(timing(bAudio).duration, timing(b).duration);
            EXPECT_EQ(timing(bAudio).sourcePosition, timing(b).sourcePosition);
        }
        // The playhead ends on the edge that was dragged.
        const long long edge = trim.border == Item::LeftBorder ? timing(clip).timestamp
                                                               : timing(clip).timestamp + timing(clip).duration;
        EXPECT_EQ(playhead(), edge);

        // Back to where the case started.
        edit([&](Timeline::Object& w) {
            for (const auto& [each, start] : initial)
                w.clips.at(each) = start;
        });
    }
}

TEST_F(TrimHandlesTest, ShorteningOnTheMainTrackShowsASpacerAndMovesTheNextClipOnRelease) {
    choose(b);
    pressAt(edgeOf(Item::RightBorder));
    moveBy(QPointF(-2000, 0));
    // Until the release the clip keeps its place and shows the cut-away part.
    EXPECT_EQ(item(b)->timing().duration, 5000);
    EXPECT_NEAR(item(b)->spacerRect().width(), 2000, 1);
    EXPECT_DOUBLE_EQ(item(c)->scenePos().x(), 9000);
    EXPECT_EQ(handles().resizeTimestamp(), 7000) << "the edge of the painted part";
    EXPECT_EQ(playhead(), 7000);
    release(QPointF(-2000, 0));
    EXPECT_EQ(timing(b).duration, 3000);
    EXPECT_EQ(timing(c).timestamp, 7000);
    EXPECT_TRUE(item(b)->spacerRect().isEmpty());
}

TEST_F(TrimHandlesTest, LengtheningTheStartOnTheMainTrackShowsTheAddedPartAsASpacer) {
    choose(b);
    pressAt(edgeOf(Item::LeftBorder));
    moveBy(QPointF(-1500, 0));
    // The added part shows as a spacer; the time reported is the edge of
    // the painted part, and the handle sits on the item's outer edge.
    EXPECT_NEAR(item(b)->spacerRect().width(), 1500, 1);
    const qreal painted = item(b)->mapRectToScene(item(b)->paintedRect()).left();
    EXPECT_NEAR(static_cast<double>(handles().resizeTimestamp()), painted, 40) << "up to the painted indent";
    EXPECT_EQ(playhead(), handles().resizeTimestamp());
    EXPECT_NEAR(edgeOf(Item::LeftBorder).x(), item(b)->scenePos().x(), 20);
    release(QPointF(-1500, 0));
    EXPECT_EQ(timing(b).sourcePosition, 500);
    EXPECT_EQ(timing(b).duration, 6500);
}

TEST_F(TrimHandlesTest, ChoosingAnotherClipEndsTheTrimWithoutCommittingIt) {
    choose(b);
    const int changes = requester.changes;
    QSignalSpy finished(&scene(), &TimelineScene::editFinished);
    pressAt(edgeOf(Item::RightBorder));
    moveBy(QPointF(1500, 0));
    ASSERT_TRUE(handles().resizeInProgress());

    // The selection turns to the picture meanwhile.
    scene().clearSelection();
    item(c)->setSelected(true);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return handles().clipItem() == item(c); }));

    EXPECT_FALSE(handles().resizeInProgress());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(item(b)->data(1).toBool());
    EXPECT_EQ(timing(b).duration, 5000);
    EXPECT_EQ(requester.changes, changes) << "nothing was committed";
    release(QPointF(1500, 0));
    EXPECT_EQ(timing(b).duration, 5000);
}

TEST_F(TrimHandlesTest, ARightPressOnAHandleStartsNothing) {
    choose(b);
    QSignalSpy started(&scene(), &TimelineScene::editStarted);
    pressAt(edgeOf(Item::RightBorder), Qt::RightButton);
    EXPECT_FALSE(handles().resizeInProgress());
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    release(QPointF(), Qt::RightButton);
    EXPECT_EQ(timing(b).duration, 5000);
}

TEST_F(TrimHandlesTest, DraggingTheClipWorksAgainAfterATrim) {
    choose(m);
    pressAt(edgeOf(Item::RightBorder));
    moveBy(QPointF(-1000, 0));
    release(QPointF(-1000, 0));
    ASSERT_EQ(timing(m).duration, 3000);

    drag(m, QPointF(3000, 0), QPointF(3000, center(m).y()));
    EXPECT_EQ(timing(m).timestamp, 5000);
    EXPECT_EQ(timing(m).duration, 3000);
}

}  // namespace
}  // namespace TimelineViewTests
