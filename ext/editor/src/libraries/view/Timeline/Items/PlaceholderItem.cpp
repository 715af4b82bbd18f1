#include "view/Timeline/Items/PlaceholderItem.h"

#include "view/Timeline/Items/ItemLook.h"
#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

TimelineScene::PlaceholderItem::PlaceholderItem(const QRectF& rect, QGraphicsItem* parent)
    : QGraphicsItem(parent), rectangle(rect) {}

TimelineScene::PlaceholderItem::~PlaceholderItem() = default;

QRectF TimelineScene::PlaceholderItem::boundingRect() const {
    return rectangle;
}

void TimelineScene::PlaceholderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const TimelineStyle* look = styleOf(this);
    if (!look)
        return;
    const QTransform toDevice = viewportTransformOf(this);
    painter->save();
    painter->setTransform(toDevice.inverted(), true);
    painter->setPen(QPen(look->placeholderBorderColor(), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(toDevice.mapRect(rectangle));
    painter->restore();
}
