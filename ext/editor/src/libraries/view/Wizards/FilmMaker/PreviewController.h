#pragma once

#include "view/Wizards/FilmMaker/ClipCollectionScene.h"

#include <interface/Connection/View.h>
#include <util/Scheduler.h>

#include <QtWidgets/QGraphicsItem>

namespace FilmStrip {
class Object;
}

namespace FilmMaker {

// The hover preview of the clip tiles: while the pointer rests on a tile,
// every 500 ms the tile shows the next frame of its clip's film strip,
// looping; leaving the tile or pressing on it gives the tile its own
// preview back. An item of the scene only to filter the tiles' events.
class ClipCollectionScene::PreviewController : public QGraphicsItem,
                                               public Connection::View<Timeline::Clip, FilmStrip::Object> {
public:
    PreviewController();
    ~PreviewController() override;

    // Watches the tile and follows the film strip of its clip.
    void addClipItem(ClipItem* tile);
    void removeClipItem(ClipItem* tile);
    // Ends the preview of the current tile, if any.
    void reset();
    // One step of the preview; normally called by the scheduler.
    void tick();
    ClipItem* current() const { return current_; }

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    ClipItem* current_ = nullptr;
    // Milliseconds into the strip of the next frame to show.
    long long frameTime_ = 0;
    Korvel::Util::Scheduler<PreviewController> scheduler_{this, &PreviewController::tick, 500};
};

}  // namespace FilmMaker
