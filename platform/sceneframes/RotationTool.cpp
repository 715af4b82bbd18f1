#include "RotationTool.h"

#include "DrawUtils.h"
#include "GroupDecoration.h"
#include "StylingObject.h"

#include <scenebase/Transforms.h>

#include <QtCore/QLineF>
#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include <cmath>

namespace {

// How far the handle stands off the top edge, in handle sizes.
constexpr double kArmLength = 3.0;

double directionOf(const QPointF& from, const QPointF& to) {
    return qRadiansToDegrees(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

}  // namespace

RotationTool::RotationTool(GroupDecoration* parent) : DecorationTool(parent) {}

double RotationTool::angle() const {
    if (decoration()->items().isEmpty())
        return 0.0;
    return ExtractRotation(decoration()->leadSceneTransform());
}

QPointF RotationTool::pivot() const {
    return decoration()->leadSceneTransform().map(decoration()->leadRect().center());
}

QPointF RotationTool::topMiddle() const {
    const QRectF r = decoration()->leadRect();
    return decoration()->leadSceneTransform().map(QPointF(r.center().x(), r.top()));
}

QVector<QPointF> RotationTool::placeHandles() const {
    if (decoration()->items().isEmpty())
        return {};
    // Straight out of the top edge, away from the centre.
    const QPointF top = topMiddle();
    QLineF arm(pivot(), top);
    if (arm.length() == 0.0)
        return {top};
    arm.setLength(arm.length() + kArmLength * handleSide());
    return {arm.p2()};
}

void RotationTool::paintUnderHandles(QPainter* painter) {
    if (handleCentres().isEmpty())
        return;
    const StylingObject* styling = decoration()->stylingObject();
    painter->save();
    painter->setPen(styling ? styling->pen(StylingObject::OutlineStyle, false)
                            : StylingObject::defaultPen(StylingObject::OutlineStyle, false));
    painter->drawLine(topMiddle(), handleCentres().first());
    painter->restore();
}

void RotationTool::turnFromStart(double degrees) {
    const QTransform turn = QTransform::fromTranslate(-startPivot_.x(), -startPivot_.y()) *
                            QTransform().rotate(degrees) * QTransform::fromTranslate(startPivot_.x(), startPivot_.y());
    decoration()->applySceneChange(turn);
}

void RotationTool::beginDrag(int, const QPointF& start) {
    startAngle_ = angle();
    startPivot_ = pivot();
    startDirection_ = directionOf(startPivot_, start);
}

void RotationTool::drag(const QPointF& position) {
    const double before = angle();
    turnFromStart(directionOf(startPivot_, position) - startDirection_);
    if (angle() != before)
        emit angleChanged();
}

void RotationTool::setAngle(double degrees) {
    if (decoration()->items().isEmpty())
        return;
    const double before = angle();
    decoration()->beginEdit();
    startPivot_ = pivot();
    turnFromStart(degrees - before);
    decoration()->endEdit();
    if (angle() != before)
        emit angleChanged();
}
