#include "MovableItem.h"

#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsSceneWheelEvent>

#include <cmath>

MovableItem::MovableItem(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemIsMovable);
}

void MovableItem::setHighlight(bool value) {
    highlighted_ = value;
    update();
}

void MovableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsObject::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !(flags() & ItemIsMovable))
        return;
    const QPointF down = event->buttonDownScenePos(Qt::LeftButton);
    const QPointF up = event->scenePos();
    if (std::abs(down.x() - up.x()) > 1e-12 || std::abs(down.y() - up.y()) > 1e-12)
        emit itemMoved();
}

void MovableItem::wheelEvent(QGraphicsSceneWheelEvent* event) {
    QGraphicsObject::wheelEvent(event);
    if (!(flags() & ItemIsMovable) || !(event->modifiers() & Qt::ShiftModifier))
        return;
    const double factor = 1 + event->delta() * 0.0001;
    const QPointF middle = boundingRect().center();
    // Qt's order: the left factor applies first.
    const QTransform aboutCentre =
        QTransform::fromTranslate(-middle.x(), -middle.y()) * QTransform::fromScale(factor, factor) *
        QTransform::fromTranslate(middle.x(), middle.y());
    setTransform(aboutCentre, true);
    emit geometryChanged();
}
