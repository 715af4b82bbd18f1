#pragma once

// The timeline widget shown in a window and driven as the user drives it:
// mouse presses, moves and releases at scene points, through the window.

#include "TimelineViewFixture.h"

#include "view/Timeline/Items/TrackHeaderItem.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QTest>

namespace TimelineViewTests {

class UserInputTest : public TimelineViewTest {
protected:
    UserInputTest() {
        follow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    // Clips that an edit adds come selected; each gesture here starts from
    // no selection unless the test makes one.
    void edit(const std::function<void(Timeline::Object&)>& change) {
        TimelineViewTest::edit(change);
        scene().clearSelection();
    }

    QWindow* window() { return widget.windowHandle(); }
    QPoint windowPoint(const QPointF& scenePoint) {
        QWidget* viewport = view().viewport();
        return viewport->mapTo(&widget, view().mapFromScene(scenePoint));
    }
    QPointF center(const Timeline::Clip* clip) { return item(clip)->sceneBoundingRect().center(); }
    // The vertical middle of a track's row.
    qreal rowOf(TrackTypes::TrackType track) {
        return scene().trackInfo(track).header->sceneBoundingRect().center().y();
    }

    // The user presses a button at `at` (scene coordinates) and moves by
    // `by` in steps.
    void pressAt(const QPointF& at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pressed = at;
        if (button == Qt::RightButton)
            closeContextMenuOnceShown();
        QTest::mousePress(window(), button, modifiers, windowPoint(pressed));
    }
    // On the clip's item at `at`; its centre by default.
    void press(const Timeline::Clip* clip, QPointF at = QPointF()) { pressAt(at.isNull() ? center(clip) : at); }
    void moveBy(const QPointF& by, int steps = 8) {
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(window(), windowPoint(pressed + by * step / steps));
    }
    void release(const QPointF& by, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(window(), button, Qt::NoModifier, windowPoint(pressed + by));
    }
    void drag(const Timeline::Clip* clip, const QPointF& by, QPointF at = QPointF()) {
        press(clip, at);
        moveBy(by);
        release(by);
    }
    void clickAt(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(window(), Qt::LeftButton, modifiers, windowPoint(at));
    }

    QPointF pressed;
};

}  // namespace TimelineViewTests
