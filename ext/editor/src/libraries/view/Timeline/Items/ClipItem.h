#pragma once

#include "view/Timeline/TimelineScene.h"

#include <interface/Timeline/ClipTiming.h>

#include <QtWidgets/QGraphicsItem>

// The graphics item of one timeline clip: it stands at the clip's start
// and is as wide as its duration (scene x is milliseconds); the kinds give
// its height and colours.
class TimelineScene::ClipItem : public QGraphicsItem, public TimelineScene::BaseItem<TimelineScene::ClipItem> {
public:
    explicit ClipItem(const Timeline::Clip* clip);

    const Timeline::Clip* clip() const { return clip_; }

    // Stores the timing, moves the item to its start and sizes it; the
    // tape sets the item's y.
    void setTiming(const Timeline::ClipTiming& timing);
    // The stored timing with the start and duration that the item shows.
    Timeline::ClipTiming timing() const;

    // The transition half of the main-track clip before this item's main
    // clip: where stepping puts the playhead.
    qint64 leftShift() const { return leftShift_; }
    void updateLeftShift();

    // Highlight bits set by the scene: the playhead runs through the clip
    // (PlaybackHighlight), the clip is the one being edited (EditHighlight).
    enum Highlight { PlaybackHighlight = 1, EditHighlight = 2 };
    int highlight() const { return highlight_; }
    void setHighlight(int flags);

    // The item's own sticky area (video items), null for the others.
    StickyArea* stickyArea() const { return ownArea; }

    virtual void updateContent();
    virtual int height() const = 0;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void setStickyArea(StickyArea* area) { ownArea = area; }
    TimelineScene* timelineScene() const;
    const TimelineStyle* style() const;
    virtual QColor normalBgColor() const = 0;

private:
    const Timeline::Clip* clip_;
    QRectF rectangle;
    Timeline::ClipTiming stored;
    qint64 leftShift_ = 0;
    int highlight_ = 0;
    StickyArea* ownArea = nullptr;
};
