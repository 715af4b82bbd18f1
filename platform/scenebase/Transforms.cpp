#include "Transforms.h"

#include <QtCore/QtMath>

#include <cmath>

namespace {

bool hasArea(double width, double height) { return width > 0.0 && height > 0.0; }

// From rect's coordinates to its unit square.
QTransform toUnitSquare(const QRectF& rect) {
    return QTransform::fromTranslate(-rect.x(), -rect.y()) * QTransform::fromScale(1.0 / rect.width(), 1.0 / rect.height());
}

QTransform fromUnitSquare(const QRectF& rect) {
    return QTransform::fromScale(rect.width(), rect.height()) * QTransform::fromTranslate(rect.x(), rect.y());
}

QTransform linearPart(const QTransform& t) { return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0.0, 0.0); }

}  // namespace

QTransform FromUniform(const QRectF& rect, const QTransform& uniform) {
    if (!hasArea(rect.width(), rect.height()))
        return QTransform();
    return toUnitSquare(rect) * uniform * fromUnitSquare(rect);
}

QTransform ToUniform(const QRectF& rect, const QTransform& transform) {
    if (!hasArea(rect.width(), rect.height()))
        return QTransform();
    return fromUnitSquare(rect) * transform * toUnitSquare(rect);
}

double ExtractRotation(const QTransform& transform) {
    return qRadiansToDegrees(std::atan2(transform.m12(), transform.m11()));
}

QTransform SetRotation(const QTransform& transform, double degrees) {
    const QTransform rest = linearPart(transform) * QTransform().rotate(-ExtractRotation(transform));
    const QTransform turned = rest * QTransform().rotate(degrees);
    return QTransform(turned.m11(), turned.m12(), transform.m13(), turned.m21(), turned.m22(), transform.m23(),
                      transform.dx(), transform.dy(), transform.m33());
}

QSizeF ExtractScale(const QTransform& transform) {
    return QSizeF(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
}

QTransform RescaleTransform(const QSizeF& from, const QSizeF& to) {
    if (!hasArea(from.width(), from.height()) || !hasArea(to.width(), to.height()))
        return QTransform();
    return QTransform::fromScale(to.width() / from.width(), to.height() / from.height());
}
