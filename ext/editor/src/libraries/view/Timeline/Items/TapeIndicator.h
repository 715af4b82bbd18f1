#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsLineItem>

// The delimiter line along one edge of a track's row.
class TimelineScene::TapeIndicator : public QGraphicsLineItem,
                                     public TimelineScene::BaseItem<TimelineScene::TapeIndicator> {
public:
    explicit TapeIndicator(QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
