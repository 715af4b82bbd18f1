// The timeline view's own handling of the mouse, the wheel and the keys,
// over a scene larger than the view.
#include "TimelineViewFixture.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QScrollBar>

#include <memory>

namespace TimelineViewTests {
namespace {

// The view's parent: records the keys that travel on to it.
class Parent : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A scene item that would take every key given to the scene.
class KeyTaker : public QGraphicsRectItem {
public:
    KeyTaker() : QGraphicsRectItem(0, 0, 10, 10) { setFlag(ItemIsFocusable); }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class GraphicsViewTest : public testing::Test {
protected:
    GraphicsViewTest() {
        Korvel::App::ApplyStyleSheet();
        scene.setSceneRect(-5000, -3000, 10000, 6000);
        view = new TimelineGraphicsView(&parent);
        view->setScene(&scene);
        parent.resize(400, 300);
        view->resize(400, 300);
        parent.show();
        view->centerOn(0, 0);
    }
    ~GraphicsViewTest() override { qApp->setStyleSheet(QString()); }

    QPoint middle() const { return view->viewport()->rect().center(); }
    int horizontal() const { return view->horizontalScrollBar()->value(); }
    int vertical() const { return view->verticalScrollBar()->value(); }
    void dragMiddle(const QPoint& from, const QPoint& to) {
        QTest::mousePress(view->viewport(), Qt::MiddleButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::MiddleButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }

    QGraphicsScene scene;
    Parent parent;
    TimelineGraphicsView* view;
};

TEST_F(GraphicsViewTest, CtrlWithTheWheelAsksForAZoomStepAndNeverScrolls) {
    QSignalSpy steps(view, &TimelineGraphicsView::scaleChanged);
    const int x = horizontal();
    const int y = vertical();
    turnWheel(*view, 120, Qt::ControlModifier);
    turnWheel(*view, -240, Qt::ControlModifier);
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps.at(0).at(0).toInt(), 120);
    EXPECT_EQ(steps.at(1).at(0).toInt(), -240);
    EXPECT_EQ(horizontal(), x);
    EXPECT_EQ(vertical(), y);
}

TEST_F(GraphicsViewTest, OtherModifiersScrollLikeAPlainTurn) {
    QSignalSpy steps(view, &TimelineGraphicsView::scaleChanged);
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool sideways;
    } rows[] = {{Qt::NoModifier, false},
                {Qt::ShiftModifier, false},
                {Qt::ControlModifier | Qt::ShiftModifier, false},
                {Qt::AltModifier, true},
                {Qt::ControlModifier | Qt::AltModifier, true}};
    for (const auto& row : rows) {
        view->centerOn(0, 0);
        const int before = row.sideways ? horizontal() : vertical();
        turnWheel(*view, -120, row.modifiers, row.sideways);
        EXPECT_GT(row.sideways ? horizontal() : vertical(), before) << row.modifiers;
    }
    EXPECT_EQ(steps.count(), 0);
}

TEST_F(GraphicsViewTest, TheMiddleButtonMovesTheContentWithTheHand) {
    const int x = horizontal();
    const int y = vertical();
    dragMiddle(middle(), middle() + QPoint(30, -20));
    EXPECT_EQ(horizontal(), x - 30);
    EXPECT_EQ(vertical(), y + 20);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(view->viewport(), Qt::MiddleButton, Qt::NoModifier, middle() + QPoint(30, -20));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Moves without the pan, or with another button, leave the content.
    QMouseEvent move(QEvent::MouseMove, middle(), view->viewport()->mapToGlobal(middle()), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(horizontal(), x - 30);
}

TEST_F(GraphicsViewTest, ARightToLeftLayoutMirrorsTheHorizontalPan) {
    view->setLayoutDirection(Qt::RightToLeft);
    view->centerOn(0, 0);
    const int x = horizontal();
    dragMiddle(middle(), middle() + QPoint(30, 0));
    EXPECT_EQ(horizontal(), x + 30);
    QTest::mouseRelease(view->viewport(), Qt::MiddleButton, Qt::NoModifier, middle() + QPoint(30, 0));
}

TEST_F(GraphicsViewTest, ASecondPressLeavesOneOverrideCursorAndTheReleaseRemovesIt) {
    QTest::mousePress(view->viewport(), Qt::MiddleButton, Qt::NoModifier, middle());
    QTest::mousePress(view->viewport(), Qt::MiddleButton, Qt::NoModifier, middle());
    QTest::mouseRelease(view->viewport(), Qt::MiddleButton, Qt::NoModifier, middle());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GraphicsViewTest, ClosingTheViewDuringAPanLeavesNoOverrideCursor) {
    QTest::mousePress(view->viewport(), Qt::MiddleButton, Qt::NoModifier, middle());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    delete view;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GraphicsViewTest, EveryReleaseAsksForTheFocus) {
    QSignalSpy focus(view, &TimelineGraphicsView::focusRequested);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, middle());
    EXPECT_EQ(focus.count(), 3);
}

TEST_F(GraphicsViewTest, KeysTravelToTheParentAndNeverReachTheScene) {
    auto* taker = new KeyTaker;
    scene.addItem(taker);
    scene.setFocusItem(taker);
    view->setFocus();
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_A})
        QTest::keyClick(view, static_cast<Qt::Key>(key));
    EXPECT_EQ(parent.keys, (QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_A}));
    EXPECT_EQ(taker->keys, 0);
}

TEST_F(GraphicsViewTest, AResizeMakesTheHorizontalStepAQuarterOfTheViewsOwn) {
    QGraphicsView plain;
    plain.setScene(&scene);
    for (QSize size : {QSize(640, 300), QSize(1000, 500), QSize(203, 100)}) {
        view->resize(size);
        plain.resize(size);
        plain.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(view->horizontalScrollBar()->singleStep(), plain.horizontalScrollBar()->singleStep() / 4)
            << size.width();
    }
}

}  // namespace
}  // namespace TimelineViewTests
