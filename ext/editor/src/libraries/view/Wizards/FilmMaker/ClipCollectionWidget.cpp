#include "view/Wizards/FilmMaker/ClipCollectionWidget.h"

#include "view/Wizards/FilmMaker/ClipCollectionScene.h"
#include "view/Wizards/FilmMaker/ClipCollectionView.h"

#include <QtWidgets/QVBoxLayout>

namespace FilmMaker {

void Ui_ClipCollectionWidget::setupUi(QFrame* frame) {
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("ClipCollectionWidget"));
    frame->resize(963, 402);
    frame->setWindowTitle(QString());
    frame->setLineWidth(0);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    clipCollection = new ClipCollectionView(frame);
    clipCollection->setObjectName(QStringLiteral("clipCollection"));
    verticalLayout->addWidget(clipCollection);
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
