// The scene's own mouse handling and the arrow keys, as the user drives
// them: clicks that move the playhead, the rectangle selection, the
// autoscroll of a drag near the view's edge, and stepping from clip to clip.
#include "UserInput.h"

#include "view/Timeline/StepMaker.h"

#include <interface/Selection/Set.h>
#include <interface/Transition/Object.h>

#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QScrollBar>

#include <set>

namespace TimelineViewTests {
namespace {

// Titles: T (1000 to 2000); overlay: O1 (3000 to 6000), O2 (7000 to 9000);
// main video: M1, M2, M3 of 4000 ms each from 0; main audio: A (5000 to
// 9000) and a long L (20000 to 80000).
class MouseAndKeysTest : public UserInputTest {
protected:
    void build() {
        edit([&](Timeline::Object& w) {
            t = newClip(w, TrackTypes::Titles, 1000, 1000);
            o1 = newClip(w, TrackTypes::OverlayVideo, 3000, 3000);
            o2 = newClip(w, TrackTypes::OverlayVideo, 7000, 2000);
            m1 = newClip(w, TrackTypes::MainVideo, 0, 4000);
            m2 = newClip(w, TrackTypes::MainVideo, 4000, 4000);
            m3 = newClip(w, TrackTypes::MainVideo, 8000, 4000);
            audio = newClip(w, TrackTypes::MainAudio, 5000, 4000);
            longAudio = newClip(w, TrackTypes::MainAudio, 20000, 60000);
        });
        scene().setScaleFactor(20);
        ASSERT_TRUE(waitForPlayhead());
        view().horizontalScrollBar()->setValue(0);
    }

    qint64 playhead() { return timeline->composition->marker->position; }
    // A y between the main video clips and the audio clips, where no clip is.
    qreal emptyRow() { return item(m1)->sceneBoundingRect().bottom() + 4; }
    std::set<const Timeline::Clip*> selection() { return timeline->selection->items; }
    // Selects the clip alone with a click and waits for the model.
    void choose(const Timeline::Clip* clip) {
        clickAt(center(clip));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection() == std::set<const Timeline::Clip*>{clip}; }));
    }
    void key(int code) {
        QTest::keyClick(&view(), static_cast<Qt::Key>(code));
        QCoreApplication::processEvents();
    }

public:  // named by the tables of cases
    const Timeline::Clip* t = nullptr;
    const Timeline::Clip* o1 = nullptr;
    const Timeline::Clip* o2 = nullptr;
    const Timeline::Clip* m1 = nullptr;
    const Timeline::Clip* m2 = nullptr;
    const Timeline::Clip* m3 = nullptr;
    const Timeline::Clip* audio = nullptr;
    const Timeline::Clip* longAudio = nullptr;
};

TEST_F(MouseAndKeysTest, AClickMovesThePlayheadOnlyWhenItHitsAClipWithoutModifiers) {
    build();
    const struct {
        const char* what;
        bool onClip;
        Qt::KeyboardModifiers modifiers;
        bool moves;
    } cases[] = {
        {"a plain click on a clip", true, Qt::NoModifier, true},
        {"with Shift", true, Qt::ShiftModifier, false},
        {"with Control", true, Qt::ControlModifier, false},
        {"on empty space", false, Qt::NoModifier, false},
    };
    qint64 at = 1500;
    for (const auto& click : cases) {
        SCOPED_TRACE(click.what);
        at += 500;
        const qint64 before = playhead();
        const qreal y = click.onClip ? center(m1).y() : emptyRow();
        clickAt(QPointF(static_cast<qreal>(at), y), click.modifiers);
        QCoreApplication::processEvents();
        if (click.moves)
            EXPECT_NEAR(playhead(), at, 20);
        else
            EXPECT_EQ(playhead(), before);
    }
}

TEST_F(MouseAndKeysTest, ARightPressNeitherMovesThePlayheadNorStartsARectangle) {
    build();
    const qint64 before = playhead();
    pressAt(QPointF(2500, center(m1).y()), Qt::RightButton);
    EXPECT_FALSE(scene().rubberBandItem()->isVisible());
    release(QPointF(), Qt::RightButton);
    pressAt(QPointF(2500, emptyRow()), Qt::RightButton);
    EXPECT_FALSE(scene().rubberBandItem()->isVisible());
    release(QPointF(), Qt::RightButton);
    EXPECT_EQ(playhead(), before);
}

TEST_F(MouseAndKeysTest, ARectangleFromEmptySpaceSelectsWhatItTouches) {
    build();
    // From just below the main track, up across it and the overlay row.
    pressAt(QPointF(2500, emptyRow()));
    EXPECT_TRUE(scene().rubberBandItem()->isVisible());
    const QPointF by = QPointF(5500, item(t)->sceneBoundingRect().top() + 1) - pressed;
    moveBy(by);
    EXPECT_EQ(scene().rubberBandItem()->rect(), QRectF(pressed, pressed + by).normalized());
    release(by);
    EXPECT_FALSE(scene().rubberBandItem()->isVisible());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !selection().empty(); }));
    EXPECT_EQ(selection(), (std::set<const Timeline::Clip*>{m1, m2, o1})) << "what lies from 2500 to 5500";
}

TEST_F(MouseAndKeysTest, NoRectangleStartsOnAnEmptyTimeline) {
    pressAt(QPointF(1000, rowOf(TrackTypes::MainVideo)));
    EXPECT_FALSE(scene().rubberBandItem()->isVisible());
    release(QPointF());
}

TEST_F(MouseAndKeysTest, ADragNearTheEdgeScrollsOneStepPerMoveAndStopsWithTheMouse) {
    build();
    QScrollBar& bar = *view().horizontalScrollBar();
    press(audio);
    const QRectF area = scene().visibleClipsArea();
    // Two pixels inside the right edge of the visible clip area.
    const QPointF edge(area.right() - 2 * scene().scaleFactor(), center(audio).y());
    moveBy(edge - pressed, 4);
    ASSERT_TRUE(scene().editInProgress());
    QList<int> steps;
    for (int move = 0; move < 3; ++move) {
        const int before = bar.value();
        QTest::mouseMove(window(), windowPoint(scene().visibleClipsArea().topRight() +
                                               QPointF(-2 * scene().scaleFactor(), center(audio).y())));
        steps << bar.value() - before;
    }
    EXPECT_GT(steps.at(0), 0);
    EXPECT_EQ(steps.at(1), steps.at(0)) << "one speed step per move event";
    EXPECT_EQ(steps.at(2), steps.at(0));
    const int still = bar.value();
    QTest::qWait(50);
    EXPECT_EQ(bar.value(), still) << "no timer scrolls on";
    QTest::mouseRelease(window(), Qt::LeftButton);
}

TEST_F(MouseAndKeysTest, ADraggedClipLeavesTheHighlightOfThePlayheadWithTheMoveThatTakesItAway) {
    build();
    const auto lit = [&](const Timeline::Clip* clip) {
        return (item(clip)->highlight() & TimelineScene::ClipItem::PlaybackHighlight) != 0;
    };
    // The press puts the playhead at 7000, inside the clip.
    press(audio);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playhead() == 7000; }));
    ASSERT_TRUE(lit(audio));
    // Half-way the clip (6250 to 10250) still holds the playhead; at the
    // end of the second move (7500 to 11500) it no longer does.
    moveBy(QPointF(2500, 0), 2);
    ASSERT_TRUE(scene().editInProgress());
    EXPECT_EQ(playhead(), 7000) << "a drag leaves the playhead";
    EXPECT_NEAR(item(audio)->scenePos().x(), 7500, 2 * scene().scaleFactor());
    EXPECT_FALSE(lit(audio)) << "the highlight of the move before";
    EXPECT_TRUE(lit(m2));
    release(QPointF(2500, 0));
}

TEST_F(MouseAndKeysTest, ArrowKeysStepByRowsAndOverlaps) {
    build();
    const struct {
        const char* what;
        const Timeline::Clip* MouseAndKeysTest::*from;
        int key;
        const Timeline::Clip* MouseAndKeysTest::*to;
    } cases[] = {
        {"left at a row's start stays", &MouseAndKeysTest::m1, Qt::Key_Left, &MouseAndKeysTest::m1},
        {"right to the next clip", &MouseAndKeysTest::m1, Qt::Key_Right, &MouseAndKeysTest::m2},
        {"left to the previous clip", &MouseAndKeysTest::m3, Qt::Key_Left, &MouseAndKeysTest::m2},
        {"right at a row's end stays", &MouseAndKeysTest::m3, Qt::Key_Right, &MouseAndKeysTest::m3},
        {"up: the wider overlap wins", &MouseAndKeysTest::m2, Qt::Key_Up, &MouseAndKeysTest::o1},
        {"up: the only overlap", &MouseAndKeysTest::m3, Qt::Key_Up, &MouseAndKeysTest::o2},
        {"up: no overlap above, no row further up", &MouseAndKeysTest::o1, Qt::Key_Up, &MouseAndKeysTest::o1},
        {"up from the top row stays", &MouseAndKeysTest::t, Qt::Key_Up, &MouseAndKeysTest::t},
        {"down: a tie goes to the left clip", &MouseAndKeysTest::o2, Qt::Key_Down, &MouseAndKeysTest::m2},
        {"down past empty rows", &MouseAndKeysTest::m2, Qt::Key_Down, &MouseAndKeysTest::audio},
        {"down: no overlap below", &MouseAndKeysTest::m1, Qt::Key_Down, &MouseAndKeysTest::m1},
        {"down from the bottom row stays", &MouseAndKeysTest::audio, Qt::Key_Down, &MouseAndKeysTest::audio},
        {"down: the titles row looks further down", &MouseAndKeysTest::t, Qt::Key_Down, &MouseAndKeysTest::m1},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        const Timeline::Clip* to = this->*step.to;
        choose(this->*step.from);
        key(step.key);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection() == std::set<const Timeline::Clip*>{to}; }));
        EXPECT_EQ(playhead(), timeline->clips.at(to).timestamp + item(to)->leftShift());
    }
}

TEST_F(MouseAndKeysTest, StepsStartFromTheClipLastSelectedAlone) {
    build();
    choose(m3);
    choose(m1);
    key(Qt::Key_Right);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection() == std::set<const Timeline::Clip*>{m2}; }));
    key(Qt::Key_Right);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection() == std::set<const Timeline::Clip*>{m3}; }))
        << "the step's own selection is the new start";
}

TEST_F(MouseAndKeysTest, WithNothingSelectedAnyArrowSelectsTheTopLeftVisibleClip) {
    build();
    for (int code : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        choose(m3);
        scene().clearSelection();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection().empty(); }));
        key(code);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection() == std::set<const Timeline::Clip*>{t}; }))
            << code;
    }
}

TEST_F(MouseAndKeysTest, ATransitionThatComesOrGoesShiftsTheNextClipAndItsSound) {
    build();
    const Timeline::Clip* sound = nullptr;
    edit([&](Timeline::Object& w) { sound = newClip(w, TrackTypes::LinkedAudio, 4000, 4000, m2); });
    const struct {
        const char* what;
        long long half;
    } cases[] = {{"a transition added into the next clip", 1000}, {"the transition deleted", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // As the timeline's owner and the scene's own removal change them:
        // the clip's transition, then its half.
        changeClip(m1, [&](Timeline::Clip& c) { c.transition = row.half ? new Transition::Object : nullptr; });
        edit([&](Timeline::Object& w) { w.clips.at(m1).transitionHalf = row.half; });
        ASSERT_EQ(timeline->clips.at(m1).transitionHalf, row.half);
        EXPECT_EQ(item(m2)->leftShift(), row.half);
        EXPECT_EQ(item(sound)->leftShift(), row.half) << "the sound shifts with its video";
        EXPECT_EQ(item(m3)->leftShift(), 0);

        // The shortest the next clip may become: its own half (none), the
        // minimum and the half of the transition into it.
        TimelineScene::ClipItem* next = item(m2);
        const auto shortest = next->prepareResize(next->currentContext(), TimelineScene::ClipItem::RightBorder,
                                                  timeline->clips.at(m2).timestamp);
        EXPECT_EQ(shortest.timing.duration, Timeline::Clip::MIN_DURATION + row.half);

        // A step onto it puts the playhead where the transition has ended.
        choose(m1);
        key(Qt::Key_Right);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection().count(m2) != 0; }));
        EXPECT_EQ(playhead(), timeline->clips.at(m2).timestamp + row.half);
    }
}

TEST_F(MouseAndKeysTest, StepMakerRowsAndUnregisteredItems) {
    build();
    const StepMaker& stepper = scene().stepMaker();
    const QMultiMap<int, QGraphicsItem*> rows = stepper.generateItemsMap();
    EXPECT_EQ(rows.size(), 8);
    EXPECT_EQ(rows.values(static_cast<int>(item(m1)->scenePos().y())).size(), 3) << "the main row";
    // An item it does not hold steps from the first entry of its row.
    QGraphicsRectItem stranger(0, 0, 100, 10);
    stranger.setPos(100000, item(m2)->scenePos().y());
    EXPECT_EQ(stepper.nextStepItem(&stranger, StepMaker::Right), item(m1));
    EXPECT_EQ(stepper.nextStepItem(&stranger, StepMaker::Up), &stranger) << "nothing overlaps it in the top row";
}

}  // namespace
}  // namespace TimelineViewTests
