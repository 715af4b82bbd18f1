#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsItem>

// The dashed frame that marks where dragged clips will land.
class TimelineScene::PlaceholderItem : public QGraphicsItem,
                                       public TimelineScene::BaseItem<TimelineScene::PlaceholderItem> {
public:
    PlaceholderItem(QRectF const& rect, QGraphicsItem* parent);

    QRectF boundingRect() const override { return rectangle; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF rectangle;
};
