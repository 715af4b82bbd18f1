#include "view/Collection/ButtonItem.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace EditorCollection {

ButtonItem::ButtonItem(QGraphicsItem* parent, const QSize& size) : QGraphicsObject(parent), size(size) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QIcon::Mode ButtonItem::mode() const {
    if (marked || pressed)
        return QIcon::Selected;
    return hovered ? QIcon::Active : QIcon::Normal;
}

void ButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    pressed = true;
    event->accept();
}

void ButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    pressed = false;
    update();
    // A press taken elsewhere before the release is no click.
    if (boundingRect().contains(event->pos()))
        emit clicked();
}

void ButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    hovered = true;
    update();
}

void ButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    hovered = false;
    update();
}

QRectF ButtonItem::boundingRect() const { return QRectF(QPointF(0, 0), QSizeF(size)); }

void ButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap pixmap = pixmaps.value(mode());
    painter->drawPixmap(boundingRect(), pixmap, QRectF(pixmap.rect()));
    painter->restore();
}

}  // namespace EditorCollection
