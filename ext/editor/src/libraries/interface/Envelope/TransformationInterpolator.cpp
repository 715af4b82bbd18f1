#include "interface/Envelope/TransformationInterpolator.h"

#include "interface/Animation/StepRatio.h"
#include "interface/Transformation/Object.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QTransform>

#include <cmath>

namespace Envelope {

namespace {

constexpr double kPi = 3.141592653589793;

// An angle in degrees brought into [0, 360).
double wrapDegrees(double angle) {
    angle = std::fmod(angle, 360.0);
    if (angle < 0)
        angle += 360.0;
    if (angle >= 360.0)
        angle -= 360.0;
    return angle;
}

// The angle in degrees by which the transform turns the x axis; 0 when it
// collapses the axis to a point.
double rotation(const QTransform& transform) {
    const QPointF axis = transform.map(QPointF(1, 0)) - transform.map(QPointF(0, 0));
    if (axis.x() == 0 && axis.y() == 0)
        return 0;
    return wrapDegrees(std::atan2(axis.y(), axis.x()) * 180 / kPi);
}

// The size of the unit square under the transform once its rotation is undone.
QSizeF scaleOf(const QTransform& transform, double angle) {
    return (transform * QTransform().rotate(-angle)).mapRect(QRectF(0, 0, 1, 1)).size();
}

}  // namespace

::Transformation::Object TransformationInterpolator::interpolate(double from, double to, double step,
                                                                 const ::Transformation::Object& a,
                                                                 const ::Transformation::Object& b) {
    const boost::optional<double> ratio = Animation::stepRatio(from, to, step);
    if (!ratio)
        return b;
    const double t = *ratio;

    const QTransform qa = a.matrix.toQTransform();
    const QTransform qb = b.matrix.toQTransform();
    const double angleA = rotation(qa);
    const double angleB = rotation(qb);
    const QSizeF scaleA = scaleOf(qa, angleA);
    const QSizeF scaleB = scaleOf(qb, angleB);

    // The shorter way round: a turn in [-180, 180).
    const double turn = wrapDegrees(wrapDegrees(angleB - angleA) - 180) - 180;
    const double angle = wrapDegrees(angleA + turn * t);
    const double sx = scaleA.width() * (1 - t) + scaleB.width() * t;
    const double sy = scaleA.height() * (1 - t) + scaleB.height() * t;
    const double tx = a.matrix.m31 * (1 - t) + b.matrix.m31 * t;
    const double ty = a.matrix.m32 * (1 - t) + b.matrix.m32 * t;

    ::Transformation::Object result;
    result.matrix = Types::Transform::fromQTransform(QTransform::fromScale(sx, sy) * QTransform().rotate(angle) *
                                                     QTransform::fromTranslate(tx, ty));
    result.opacity = static_cast<int>((1 - t) * a.opacity + t * b.opacity + 0.5);
    return result;
}

}  // namespace Envelope
