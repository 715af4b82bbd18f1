#include "view/Wizards/FilmMaker/ClipCollectionWidget.h"

#include "view/Wizards/FilmMaker/ClipCollectionScene.h"
#include "view/Wizards/FilmMaker/ClipCollectionView.h"


namespace FilmMaker {

void Ui_ClipCollectionWidget::setupUi(QFrame* frame) {
    clipCollection = new ClipCollectionView(frame);
    verticalLayout = TileGrid::layOutForm(frame, "ClipCollectionWidget", clipCollection, "clipCollection");
}

ClipCollectionWidget::ClipCollectionWidget(QWidget* parent)
    : TileGrid::Widget(parent), ui_(std::make_unique<Ui_ClipCollectionWidget>()) {
    ui_->setupUi(this);
    scene_ = new ClipCollectionScene(ui_->clipCollection);
    ui_->clipCollection->setScene(scene_);
    attach(scene_);
}

ClipCollectionWidget::~ClipCollectionWidget() = default;

void ClipCollectionWidget::setTimeline(const Timeline::Object* timeline) {
    scene_->setTimeline(timeline);
}

}  // namespace FilmMaker
