#pragma once

#include <QtWidgets/QGraphicsObject>

// An item that keeps a constant size on screen: it records the view scales
// it is given.
class ScaledItem : public QGraphicsObject {
    Q_OBJECT
public:
    QRectF boundingRect() const override { return {0, 0, 10, 10}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    QList<qreal> scales;

public slots:
    void setViewScale(qreal scale) { scales.append(scale); }
};
