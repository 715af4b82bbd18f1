#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsItem>

// The playhead: a vertical line at the marker's time.
class TimelineScene::MarkerItem : public QGraphicsItem, public TimelineScene::BaseItem<TimelineScene::MarkerItem> {
public:
    MarkerItem();

    void setTime(qint64 ms);
    void setHeight(qreal height);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    qreal lineHeight = 0;
};
