#pragma once

#include <QtCore/QPointF>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsEffect>

// Draws only the part of its item inside a path turned by "angle" degrees
// about a centre; path and centre are given in some frame of reference that
// `transform` maps into item coordinates. The angle can be animated.
class GraphicsEffectClipPathRotated : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY angleChanged)
public:
    GraphicsEffectClipPathRotated(double angle, const QPainterPath& path, const QPointF& centre,
                                  const QTransform& transform, QObject* parent = nullptr);

    double angle() const { return angle_; }
    void setAngle(double angle);

    // The visible region for the current angle, in item coordinates.
    QPainterPath clipPath() const;

    QRectF boundingRectFor(const QRectF& sourceRect) const override;

signals:
    void angleChanged(double angle);

protected:
    void draw(QPainter* painter) override;

private:
    double angle_;
    QPainterPath path_;
    QPointF centre_;
    QTransform transform_;
};
