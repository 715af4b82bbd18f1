#include "PixmapItem.h"

#include "ItemScale.h"

#include <sceneframes/DrawUtils.h>
#include <sceneframes/StylingObject.h>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

PixmapItem::PixmapItem(const QPixmap& pixmap, QGraphicsItem* parent) : MovableItem(parent), pixmap_(pixmap) {
    setFlag(ItemIsFocusable);
    setFlag(ItemIsSelectable);
}

QPixmap PixmapItem::pixmap() const {
    return pixmap_;
}

void PixmapItem::setPixmap(const QPixmap& pixmap) {
    prepareGeometryChange();
    pixmap_ = pixmap;
    update();
}

void PixmapItem::setPixmapOpacity(int percent) {
    opacity_ = percent;
    update();
}

void PixmapItem::setBoundsVisible(bool visible) {
    boundsVisible_ = visible;
    update();
}

void PixmapItem::setShading(QGraphicsObject* item, PixmapItem::ShadingMode mode) {
    shadingItem_ = item;
    shadingMode_ = mode;
}

void PixmapItem::setStylingObject(StylingObject* styling) {
    stylingObject_ = styling;
    update();
}

QRectF PixmapItem::contentRect() const {
    if (pixmap_.isNull())
        return QRectF();
    const double ratio = pixmap_.devicePixelRatio();
    return QRectF(0, 0, std::round(pixmap_.width() / ratio), std::round(pixmap_.height() / ratio));
}

QRectF PixmapItem::boundingRect() const {
    const QRectF content = contentRect();
    if (content.isNull() || !(flags() & ItemIsSelectable))
        return content;
    return content.adjusted(-0.5, -0.5, 0.5, 0.5);
}

QVariant PixmapItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemFlagsChange && ((GraphicsItemFlags(value.toUInt()) ^ flags()) & ItemIsSelectable))
        prepareGeometryChange();
    return MovableItem::itemChange(change, value);
}

void PixmapItem::setSize(const QSizeF& size) {
    scaleItemTo(*this, size);
}

void PixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->save();
    painter->setOpacity(opacity_ / 100.0);
    painter->drawPixmap(QPointF(0, 0), pixmap_);
    painter->restore();
    if (!stylingObject_)
        return;
    const QRectF bounds = boundingRect();
    if (boundsVisible_)
        DrawUtils::paintFrame(painter, bounds, stylingObject_, highlighted_);
    if (!shadingItem_)
        return;
    const QPolygonF covered = shadingItem_->mapToItem(this, shadingItem_->boundingRect()).intersected(QPolygonF(bounds));
    QPainterPath shaded;
    shaded.addPolygon(covered);
    if (shadingMode_ == ShadingOutside)
        shaded.addRect(bounds);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(stylingObject_->brush(StylingObject::ShadingStyle, highlighted_));
    painter->drawPath(shaded);
    painter->restore();
}
