#include "view/Timeline/Items/MarkerItem.h"

#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

TimelineScene::MarkerItem::MarkerItem() {
    setFlag(ItemIgnoresTransformations);
}

void TimelineScene::MarkerItem::setTime(qint64 ms) {
    setX(static_cast<qreal>(ms));
}

void TimelineScene::MarkerItem::setHeight(qreal height) {
    prepareGeometryChange();
    lineHeight = height;
}

QRectF TimelineScene::MarkerItem::boundingRect() const {
    return QRectF(-1, 0, 2, lineHeight);
}

void TimelineScene::MarkerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const auto* owner = qobject_cast<TimelineScene*>(scene());
    if (owner && owner->style())
        painter->fillRect(QRectF(-0.5, 0, 1, lineHeight), owner->style()->markerBackgroundColor());
}
