#include "view/Wizards/FilmMaker/PreviewController.h"

#include "view/Wizards/FilmMaker/ClipItem.h"

#include <interface/FilmStrip/Object.h>
#include <interface/Types/Image.h>

#include <QtCore/QEvent>

namespace FilmMaker {

ClipCollectionScene::PreviewController::PreviewController() : PubSub::Agent("FilmMaker::PreviewController") {
    setFlag(ItemHasNoContents);
    scheduler_.schedule();
}

ClipCollectionScene::PreviewController::~PreviewController() = default;

void ClipCollectionScene::PreviewController::addClipItem(ClipItem* tile) {
    tile->installSceneEventFilter(this);
    addSource(tile->clip());
}

void ClipCollectionScene::PreviewController::removeClipItem(ClipItem* tile) {
    removeSource(tile->clip());
    tile->removeSceneEventFilter(this);
    if (tile == current_)
        reset();
}

void ClipCollectionScene::PreviewController::reset() {
    if (current_)
        current_->setCutawayPixmap(QPixmap());
    frameTime_ = 0;
    current_ = nullptr;
}

bool ClipCollectionScene::PreviewController::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::GraphicsSceneHoverEnter:
        reset();
        current_ = static_cast<ClipItem*>(watched);
        break;
    case QEvent::GraphicsSceneHoverLeave:
    case QEvent::GraphicsSceneMousePress:
        reset();
        break;
    default:
        break;
    }
    return false;
}

void ClipCollectionScene::PreviewController::tick() {
    scheduler_.schedule();
    if (!current_)
        return;
    if (!current_->isHovered()) {
        reset();
        return;
    }
    const Targets& strips = connection(current_->clip());
    if (strips.empty() || !*strips.begin() || (*strips.begin())->frames.empty())
        return;
    const auto& frames = (*strips.begin())->frames;
    const auto frame = frames.lower_bound(frameTime_);
    if (frame == frames.end()) {
        reset();
        return;
    }
    if (!frame->second)
        return;
    current_->setCutawayPixmap(QPixmap::fromImage(*frame->second));
    const auto next = frames.upper_bound(frame->first);
    frameTime_ = next != frames.end() ? next->first : frames.begin()->first;
}

}  // namespace FilmMaker
