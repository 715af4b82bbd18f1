#include "view/Wizards/TileGrid/Button.h"

#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace TileGrid {

Button::Button(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsObject::mousePressEvent(event);
    pressed_ = true;
    update();
    event->accept();
}

void Button::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsObject::mouseReleaseEvent(event);
    pressed_ = false;
    update();
    if (boundingRect().contains(event->pos()))
        emit clicked();
}

}  // namespace TileGrid
