#pragma once

#include "view/Timeline/TimelineScene.h"

#include <interface/Effect/EffectHelper.h>
#include <interface/Timeline/Details/ClipViewBase.h>

#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsItem>

// The badge on a clip item that tells the clip has adjustments (effects,
// speed, stabilization, normalization, reversal); its tooltip lists them
// and a click opens their list. Drawn in device pixels, cut at the
// maximal width.
class TimelineScene::AdjustmentsIndicator : public QGraphicsItem,
                                            public TimelineScene::BaseItem<TimelineScene::AdjustmentsIndicator>,
                                            public Timeline::Details::ClipViewBase,
                                            public Effect::EffectHelper,
                                            public virtual PubSub::Agent {
public:
    AdjustmentsIndicator(const Timeline::Clip* clip, QGraphicsItem* parent);
    ~AdjustmentsIndicator() override;

    // The badge of a clip item: the one it has, or a new one once the clip
    // has adjustments; null before that. Items that ignore the view's
    // transformations cost every redraw of the scene a look at each of
    // them, so an item without adjustments carries none.
    static AdjustmentsIndicator* of(AdjustmentsIndicator* existing, const Timeline::Clip* clip,
                                    QGraphicsItem* parent);

    // Shown exactly when the clip has adjustments.
    void updateState();
    void retranslate();
    void setMaxWidth(int width);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override;

private:
    const TimelineStyle* style() const;
    float iconScale() const;

    const Timeline::Clip* clip;
    int maxWidth = 0;
    QPixmap pixmap;
};
