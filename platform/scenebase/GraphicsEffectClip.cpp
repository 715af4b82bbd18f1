#include "GraphicsEffectClip.h"

#include <QtGui/QPainter>

GraphicsEffectClip::GraphicsEffectClip(const QRectF& clipRect, QObject* parent)
    : QGraphicsEffect(parent), clipRect_(clipRect) {}

void GraphicsEffectClip::setClipRect(const QRectF& rect) {
    if (rect == clipRect_)
        return;
    clipRect_ = rect;
    updateBoundingRect();
    update();
    emit clipRectChanged(rect);
}

QRectF GraphicsEffectClip::boundingRectFor(const QRectF& sourceRect) const {
    return sourceRect.intersected(clipRect_);
}

void GraphicsEffectClip::draw(QPainter* painter) {
    if (clipRect_.isEmpty())
        return;
    painter->save();
    painter->setClipRect(clipRect_, Qt::IntersectClip);
    drawSource(painter);
    painter->restore();
}
