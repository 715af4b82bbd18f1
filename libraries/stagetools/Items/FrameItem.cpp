#include "FrameItem.h"

#include "ItemScale.h"

#include <sceneframes/DrawUtils.h>
#include <sceneframes/StylingObject.h>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

FrameItem::FrameItem(QGraphicsItem* parent) : MovableItem(parent) {
    setFlag(ItemIsFocusable);
    setFlag(ItemIsSelectable);
}

void FrameItem::setStylingObject(StylingObject* styling) {
    stylingObject_ = styling;
    update();
}

void FrameItem::setGridVisible(bool visible) {
    gridVisible_ = visible;
    update();
}

QRectF FrameItem::contentRect() const {
    return rect_;
}

QRectF FrameItem::boundingRect() const {
    return rect_;
}

void FrameItem::setSize(const QSizeF& size) {
    scaleItemTo(*this, size);
}

void FrameItem::setRect(const QRectF& rect) {
    prepareGeometryChange();
    rect_ = QRectF(QPointF(0, 0), rect.size());
}

void FrameItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!stylingObject_)
        return;
    painter->save();
    const QRectF bounds = boundingRect();
    DrawUtils::paintFrame(painter, bounds, stylingObject_, highlighted_);
    if (gridVisible_) {
        const double x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
        QPainterPath thirds;
        for (const double k : {1.0 / 3, 2.0 / 3}) {
            thirds.moveTo(x, y + h * k);
            thirds.lineTo(x + w, y + h * k);
            thirds.moveTo(x + w * k, y);
            thirds.lineTo(x + w * k, y + h);
        }
        DrawUtils::paintPath(painter, thirds, stylingObject_, highlighted_);
    }
    painter->restore();
}
