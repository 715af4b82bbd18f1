#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsObject>

// The playhead: a line one device pixel wide, centred on the marker's
// time at every zoom. It takes no mouse events.
class TimelineScene::MarkerItem : public QGraphicsObject, public TimelineScene::BaseItem<TimelineScene::MarkerItem> {
public:
    MarkerItem();
    ~MarkerItem() override;

    void setTime(qint64 ms);
    void setHeight(double height);
    // Takes the width of one device pixel again, after the view's zoom changed.
    void fitToView();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double lineHeight = 1000.0;
    double lineWidth = 1.0;
};
