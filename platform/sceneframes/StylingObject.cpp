#include "StylingObject.h"

namespace {

const QColor kNormal(220, 220, 220);
const QColor kHighlighted(255, 170, 0);

}  // namespace

StylingObject::StylingObject(QObject* parent) : QObject(parent) {}

QBrush StylingObject::brush(StylingObject::Style style, bool highlighted) const {
    return defaultBrush(style, highlighted);
}

QPen StylingObject::pen(StylingObject::Style style, bool highlighted) const { return defaultPen(style, highlighted); }

int StylingObject::handleSize() const { return defaultHandleSize(); }

QBrush StylingObject::defaultBrush(StylingObject::Style style, bool highlighted) {
    switch (style) {
    case HandleStyle:
        return QBrush(highlighted ? kHighlighted : Qt::white);
    case ShadingStyle:
        return QBrush(QColor(0, 0, 0, 128));
    default:
        return QBrush(Qt::NoBrush);
    }
}

QPen StylingObject::defaultPen(StylingObject::Style style, bool highlighted) {
    if (style == ShadingStyle)
        return QPen(Qt::NoPen);
    QPen pen(highlighted ? kHighlighted : kNormal);
    pen.setCosmetic(true);
    pen.setWidthF(style == HandleStyle ? 1.0 : 1.5);
    if (style == GuideStyle)
        pen.setDashPattern({4, 4});
    return pen;
}

int StylingObject::defaultHandleSize() { return 8; }
