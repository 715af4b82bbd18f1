#include "view/Timeline/Items/MarkerItem.h"

#include "view/Timeline/Items/ItemLook.h"
#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

#include <cmath>

TimelineScene::MarkerItem::MarkerItem() = default;

TimelineScene::MarkerItem::~MarkerItem() = default;

void TimelineScene::MarkerItem::setTime(qint64 ms) {
    prepareGeometryChange();
    setX(static_cast<qreal>(ms));
}

void TimelineScene::MarkerItem::setHeight(double height) {
    if (std::abs(height - lineHeight) < 0.5)
        return;
    prepareGeometryChange();
    lineHeight = height;
}

void TimelineScene::MarkerItem::fitToView() {
    const double width = itemSizeOf(this, QSizeF(1, 1)).width();
    if (width == lineWidth)
        return;
    prepareGeometryChange();
    lineWidth = width;
}

QRectF TimelineScene::MarkerItem::boundingRect() const {
    return QRectF(-lineWidth / 2, 0, lineWidth, lineHeight);
}

QPainterPath TimelineScene::MarkerItem::shape() const {
    return QPainterPath();
}

void TimelineScene::MarkerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (const TimelineStyle* look = styleOf(this))
        painter->fillRect(boundingRect(), look->markerBackgroundColor());
}
