#include "view/Timeline/Items/IndicationItem.h"

#include <QtGui/QPainter>

#include <algorithm>

TimelineScene::ClipItem::IndicationItem::IndicationItem(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setFlag(ItemIgnoresTransformations);
}

TimelineScene::ClipItem::IndicationItem::~IndicationItem() = default;

void TimelineScene::ClipItem::IndicationItem::setPixmap(const QPixmap& pixmap) {
    prepareGeometryChange();
    picture = pixmap;
}

QRectF TimelineScene::ClipItem::IndicationItem::boundingRect() const {
    return QRectF(picture.rect());
}

void TimelineScene::ClipItem::IndicationItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const int width = std::min(picture.width(), maxWidth);
    if (width > 0)
        painter->drawPixmap(QPointF(0, 0), picture, QRectF(0, 0, width, picture.height()));
}
