#include "view/Timeline/TimelineGraphicsView.h"

#include "view/Timeline/TimelineGraphicsViewValues.h"
#include "view/Timeline/TimelineScene.h"

#include <qtaids/CursorGuard.h>
#include <scenebase/GraphicsViewportMouseGuard.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

TimelineGraphicsView::TimelineGraphicsView(QWidget* parent)
    : QGraphicsView(parent), values(std::make_unique<Values>()) {
    viewport()->installEventFilter(new GraphicsViewportMouseGuard(this));
}

TimelineGraphicsView::~TimelineGraphicsView() = default;

void TimelineGraphicsView::storeMousePosition(const QPointF& position) {
    lastMousePosition = position.toPoint();
}

void TimelineGraphicsView::mousePressEvent(QMouseEvent* event) {
    storeMousePosition(event->localPos());
    QGraphicsView::mousePressEvent(event);
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        // The closed hand everywhere while the pan runs; a second press
        // leaves one override cursor.
        panCursor.reset();
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        panCursor = std::make_unique<Korvel::Util::QtRAII::CursorGuard>();
    }
}

void TimelineGraphicsView::mouseMoveEvent(QMouseEvent* event) {
    if (panCursor && event->buttons() == Qt::MiddleButton) {
        const QPoint shift = event->localPos().toPoint() - lastMousePosition;
        const int dx = layoutDirection() == Qt::RightToLeft ? shift.x() : -shift.x();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
        verticalScrollBar()->setValue(verticalScrollBar()->value() - shift.y());
    }
    QGraphicsView::mouseMoveEvent(event);
    storeMousePosition(event->localPos());
}

void TimelineGraphicsView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        panCursor.reset();
    QGraphicsView::mouseReleaseEvent(event);
    storeMousePosition(event->localPos());
    emit focusRequested();
}

void TimelineGraphicsView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() == Qt::ControlModifier) {
        const QPoint angle = event->angleDelta();
        emit scaleChanged(angle.y() != 0 ? angle.y() : angle.x());
        return;
    }
    // Any other modifiers scroll like a plain turn of the wheel.
    QWheelEvent plain(QPointF(event->position().toPoint()), QPointF(event->globalPosition().toPoint()),
                      event->pixelDelta(), event->angleDelta(), event->buttons(), Qt::NoModifier, event->phase(),
                      event->inverted(), event->source());
    QGraphicsView::wheelEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

void TimelineGraphicsView::keyPressEvent(QKeyEvent* event) {
    // Keys travel on to the parents; neither the scene nor its items get
    // them. The arrows step from clip to clip.
    event->ignore();
    stepByKey(event->key());
}

bool TimelineGraphicsView::stepByKey(int key) {
    auto* timeline = qobject_cast<TimelineScene*>(scene());
    if (!timeline)
        return false;
    switch (key) {
    case Qt::Key_Left: timeline->makeStep(StepMaker::Left); return true;
    case Qt::Key_Up: timeline->makeStep(StepMaker::Up); return true;
    case Qt::Key_Right: timeline->makeStep(StepMaker::Right); return true;
    case Qt::Key_Down: timeline->makeStep(StepMaker::Down); return true;
    default: return false;
    }
}

void TimelineGraphicsView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    horizontalScrollBar()->setSingleStep(horizontalScrollBar()->singleStep() / 4);
}
