#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsItem>

// The line from a linked item to its master: a two-pixel strip just inside
// the item's painted left edge, in the linked item's link colour.
class TimelineScene::LinkItem : public QGraphicsItem, public TimelineScene::BaseItem<TimelineScene::LinkItem> {
public:
    explicit LinkItem(QGraphicsItem* linked);
    ~LinkItem() override;

    // Runs the line between the facing edges of the linked item and the master.
    void updateLink(QGraphicsItem* master);
    QGraphicsItem* linkedItem() const { return linked; }
    const QLineF& line() const { return segment; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor colour;
    QLineF segment;
    QGraphicsItem* linked;
};
