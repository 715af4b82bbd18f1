#pragma once

#include "DecorationTool.h"

// A rotation handle above the lead item's top edge. Dragging it, or setting
// an angle, turns the items about the lead item's centre.
class RotationTool : public DecorationTool {
    Q_OBJECT
public:
    explicit RotationTool(GroupDecoration* parent);

    // The lead item's rotation on the scene, in degrees (-180, 180]; 0
    // without items.
    double angle() const;
    // Turns the items so that the lead item's rotation becomes `degrees`,
    // reported as an edit of the decoration.
    void setAngle(double degrees);

signals:
    void angleChanged();

protected:
    QVector<QPointF> placeHandles() const override;
    void beginDrag(int index, const QPointF& start) override;
    void drag(const QPointF& position) override;
    void paintUnderHandles(QPainter* painter) override;

private:
    QPointF pivot() const;
    QPointF topMiddle() const;
    void turnFromStart(double degrees);

    double startAngle_ = 0.0;
    double startDirection_ = 0.0;  // of the pressed point seen from the pivot
    QPointF startPivot_;
};
