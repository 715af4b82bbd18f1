#pragma once

#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsItem>

#include <memory>

class QGraphicsProxyWidget;
class Ui_TrackHeaderWidget;

// The header at the left of a track's row: the track's picture and its
// hide and mute buttons, with the tape's delimiter along one edge. The
// buttons ask the scene for a change of the model and show what the model
// says afterwards.
class TimelineScene::TrackHeaderItem : public QGraphicsItem,
                                       public TimelineScene::BaseItem<TimelineScene::TrackHeaderItem> {
public:
    // Which edge carries the delimiter.
    enum TrackAlignment { TopEdge = 0, BottomEdge = 1 };

    static TrackHeaderItem* create(TrackTypes::TrackType track);
    explicit TrackHeaderItem(TrackTypes::TrackType track);
    ~TrackHeaderItem() override;

    TrackTypes::TrackType track() const { return track_; }
    void resize(const QSizeF& size);
    void setTrackAlignment(TrackAlignment alignment);
    TrackAlignment trackAlignment() const { return alignment; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void updateContents();
    void updateActions();
    // The track commands that the header's context menu offers: mute or
    // unmute, hide or show, as its buttons allow; none for an empty track.
    QSet<MenuAction> availableActions() const;

    // The form, for the scene's tests and the context menu.
    const Ui_TrackHeaderWidget& form() const { return *ui; }
    QGraphicsProxyWidget* proxyWidget() const { return proxy; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    TrackTypes::TrackType track_;
    QRectF rect;
    TapeIndicator* indicator;
    TrackAlignment alignment = BottomEdge;
    QGraphicsProxyWidget* proxy;
    std::unique_ptr<Ui_TrackHeaderWidget> ui;
    bool muteAvailable = false;
    bool hideAvailable = false;
};
