#include "view/Wizards/Slideshow/SlideCollectionWidget.h"

#include "view/Wizards/Slideshow/SlideCollectionScene.h"
#include "view/Wizards/Slideshow/SlideCollectionView.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QShortcut>

void Ui_SlideCollectionWidget::setupUi(QFrame* frame) {
    slideCollection = new SlideCollectionView(frame);
    verticalLayout = TileGrid::layOutForm(frame, "SlideCollectionWidget", slideCollection, "slideCollection");
}

SlideCollectionWidget::SlideCollectionWidget(QWidget* parent)
    : TileGrid::Widget(parent), ui_(std::make_unique<Ui_SlideCollectionWidget>()) {
    ui_->setupUi(this);
    scene_ = new SlideCollectionScene(ui_->slideCollection);
    ui_->slideCollection->setScene(scene_);
    attach(scene_);
    connect(addShortcut(QKeySequence(Qt::CTRL | Qt::Key_R)), &QShortcut::activated, this,
            &SlideCollectionWidget::rotateSelected);
}

SlideCollectionWidget::~SlideCollectionWidget() = default;

void SlideCollectionWidget::setSlideshow(const Slideshow::Object* slideshow) {
    scene_->setSlideshow(slideshow);
}

void SlideCollectionWidget::rotateSelected() {
    scene_->rotateSelected();
}
