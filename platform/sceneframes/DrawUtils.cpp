#include "DrawUtils.h"

#include "StylingObject.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace DrawUtils {

namespace {

QPen penOf(const StylingObject* styling, StylingObject::Style style, bool highlighted) {
    return styling ? styling->pen(style, highlighted) : StylingObject::defaultPen(style, highlighted);
}

QBrush brushOf(const StylingObject* styling, StylingObject::Style style, bool highlighted) {
    return styling ? styling->brush(style, highlighted) : StylingObject::defaultBrush(style, highlighted);
}

}  // namespace

void paintFrame(QPainter* painter, const QRectF& rect, const StylingObject* styling, bool highlighted) {
    painter->save();
    painter->setPen(penOf(styling, StylingObject::FrameStyle, highlighted));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->restore();
}

void paintPath(QPainter* painter, const QPainterPath& path, const StylingObject* styling, bool highlighted) {
    painter->save();
    painter->setPen(penOf(styling, StylingObject::GuideStyle, highlighted));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

void paintHandle(QPainter* painter, const QRectF& rect, const StylingObject* styling, bool highlighted) {
    painter->save();
    painter->setPen(penOf(styling, StylingObject::HandleStyle, highlighted));
    painter->setBrush(brushOf(styling, StylingObject::HandleStyle, highlighted));
    painter->drawRect(rect);
    painter->restore();
}

}  // namespace DrawUtils
