#include "GraphicsEffectClipPathRotated.h"

#include <QtGui/QPainter>

GraphicsEffectClipPathRotated::GraphicsEffectClipPathRotated(double angle, const QPainterPath& path,
                                                             const QPointF& centre, const QTransform& transform,
                                                             QObject* parent)
    : QGraphicsEffect(parent), angle_(angle), path_(path), centre_(centre), transform_(transform) {}

void GraphicsEffectClipPathRotated::setAngle(double angle) {
    if (qFuzzyCompare(angle, angle_))
        return;
    angle_ = angle;
    updateBoundingRect();
    update();
    emit angleChanged(angle);
}

QPainterPath GraphicsEffectClipPathRotated::clipPath() const {
    const QTransform turn = QTransform::fromTranslate(-centre_.x(), -centre_.y()) * QTransform().rotate(angle_) *
                            QTransform::fromTranslate(centre_.x(), centre_.y());
    return (turn * transform_).map(path_);
}

QRectF GraphicsEffectClipPathRotated::boundingRectFor(const QRectF& sourceRect) const {
    return sourceRect.intersected(clipPath().boundingRect());
}

void GraphicsEffectClipPathRotated::draw(QPainter* painter) {
    painter->save();
    painter->setClipPath(clipPath(), Qt::IntersectClip);
    drawSource(painter);
    painter->restore();
}
