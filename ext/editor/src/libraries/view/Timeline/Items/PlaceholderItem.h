#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsItem>

// The dashed frame where dragged clips will land.
class TimelineScene::PlaceholderItem : public QGraphicsItem,
                                       public TimelineScene::BaseItem<TimelineScene::PlaceholderItem> {
public:
    PlaceholderItem(const QRectF& rect, QGraphicsItem* parent = nullptr);
    ~PlaceholderItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF rectangle;
};
