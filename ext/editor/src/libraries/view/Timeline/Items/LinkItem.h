#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtCore/QLineF>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsObject>

// The line from a linked item to its master: a child of the linked item,
// a two-pixel strip just inside its painted left edge in its link colour.
// It is a graphics object so that its holders see when the linked item
// took it along.
class TimelineScene::LinkItem : public QGraphicsObject, public TimelineScene::BaseItem<TimelineScene::LinkItem> {
public:
    explicit LinkItem(QGraphicsItem* linked);

    // Runs the line between the facing edges of the linked item and the master.
    void updateLink(QGraphicsItem* master);
    // Keeps the strip two device pixels wide at the view's zoom.
    void fitToView();
    QGraphicsItem* linkedItem() const { return linked; }
    // In scene coordinates.
    const QLineF& line() const { return segment; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor colour;
    QLineF segment;
    // One device pixel in item units.
    QSizeF pixel{1, 1};
    QGraphicsItem* linked;
};
