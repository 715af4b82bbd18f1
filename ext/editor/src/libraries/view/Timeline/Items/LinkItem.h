#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtCore/QLineF>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsObject>

// The line from a linked item to its master: a child of the linked item,
// drawn in device pixels as a 2 pixel strip inside the clip's left edge.
// It is a graphics object so that its holders see when the linked item
// took it along.
class TimelineScene::LinkItem : public QGraphicsObject, public TimelineScene::BaseItem<TimelineScene::LinkItem> {
public:
    explicit LinkItem(QGraphicsItem* linked);

    // Runs the line between the facing edges of the linked item and the master.
    void updateLink(QGraphicsItem* master);
    QLineF line() const { return line_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const TimelineStyle* style() const;

    QColor color;
    QLineF line_;
    QGraphicsItem* linked;
};
