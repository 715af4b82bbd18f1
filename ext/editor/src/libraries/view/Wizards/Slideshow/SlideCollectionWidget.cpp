#include "view/Wizards/Slideshow/SlideCollectionWidget.h"

#include "view/Wizards/Slideshow/SlideCollectionScene.h"
#include "view/Wizards/Slideshow/SlideCollectionView.h"

#include <QtGui/QKeySequence>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QVBoxLayout>

void Ui_SlideCollectionWidget::setupUi(QFrame* frame) {
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("SlideCollectionWidget"));
    frame->resize(963, 402);
    frame->setWindowTitle(QString());
    frame->setLineWidth(0);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    slideCollection = new SlideCollectionView(frame);
    slideCollection->setObjectName(QStringLiteral("slideCollection"));
    verticalLayout->addWidget(slideCollection);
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
