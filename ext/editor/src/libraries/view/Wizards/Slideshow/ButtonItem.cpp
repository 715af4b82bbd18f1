#include "view/Wizards/Slideshow/ButtonItem.h"

#include <QtGui/QPainter>

ButtonItem::ButtonItem(QGraphicsItem* parent) : TileGrid::Button(parent) {}

void ButtonItem::setPixmap(const QPixmap& pixmap) {
    if (pixmap.cacheKey() == pixmap_.cacheKey())
        return;
    prepareGeometryChange();
    pixmap_ = pixmap;
    update();
}

QRectF ButtonItem::boundingRect() const {
    return QRectF(0, 0, pixmap_.width() / 3, pixmap_.height());
}

void ButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const int frame = pixmap_.width() / 3;
    const int x = isPressed() ? 2 * frame : hovered_ ? frame : 0;
    painter->drawPixmap(boundingRect(), pixmap_, QRectF(x, 0, frame, pixmap_.height()));
}

void ButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    TileGrid::Button::hoverEnterEvent(event);
    hovered_ = true;
}

void ButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    TileGrid::Button::hoverLeaveEvent(event);
    hovered_ = false;
}
