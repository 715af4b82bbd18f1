#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsLineItem>

// The delimiter line along one edge of a track's row.
class TimelineScene::TapeIndicator : public QGraphicsLineItem,
                                     public TimelineScene::BaseItem<TimelineScene::TapeIndicator> {
public:
    explicit TapeIndicator(QGraphicsItem* parent = nullptr);

    // Makes the line, from the item's place rightwards, reach at least
    // `width`. What lies past the view is not drawn, so a line somewhat
    // longer looks the same; keeping its length spares the scene's index
    // a new line as wide as the timeline on every zoom.
    void reach(qreal width);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
