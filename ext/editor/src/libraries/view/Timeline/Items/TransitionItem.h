#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsItem>

// The box of a transition between two main-track clips, centred on the
// right edge of the clip that carries it and as wide as the transition.
class TimelineScene::TransitionItem : public QGraphicsItem,
                                      public TimelineScene::BaseItem<TimelineScene::TransitionItem> {
public:
    TransitionItem(const QPixmap& icon, ClipItem* holder);
    ~TransitionItem() override;

    void setRect(const QRectF& rect);
    ClipItem* clipHolder() const { return holder; }
    // The transition's length in ms.
    qint64 duration() const { return static_cast<qint64>(rectangle.width()); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPixmap pixmap;
    QRectF rectangle;
    ClipItem* holder;
};
