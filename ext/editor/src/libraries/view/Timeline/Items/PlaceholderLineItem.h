#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsLineItem>

// The insertion line shown where dropped files or collection items land.
class TimelineScene::PlaceholderLineItem : public QGraphicsLineItem,
                                           public TimelineScene::BaseItem<TimelineScene::PlaceholderLineItem> {
public:
    explicit PlaceholderLineItem(QGraphicsItem* parent = nullptr);
    ~PlaceholderLineItem() override;

    // The line's time, rounded to the nearest millisecond.
    qint64 position() const { return static_cast<qint64>(x() + 0.5); }
    void setPosition(qint64 ms) { setX(static_cast<qreal>(ms)); }
    TrackTypes::TrackType track() const { return track_; }
    void setTrack(TrackTypes::TrackType track) { track_ = track; }

private:
    TrackTypes::TrackType track_ = TrackTypes::None;
};
