#include "SlideshowMaster/StepPhoto.h"

#include <interface/Slideshow/Object.h>
#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>
#include <util/Dialog/Dialog.h>
#include <util/Format.h>
#include <view/Wizards/Slideshow/SlideCollectionWidget.h>
#include <widgets/KLabel.h>

#include <qtaids/Named.h>

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

class Ui_StepPhoto {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame_2 = nullptr;
    QLabel* stepLabel = nullptr;
    QPushButton* buttonAddFile = nullptr;
    QPushButton* buttonAddFolder = nullptr;
    SlideCollectionWidget* slideCollection = nullptr;
    QFrame* controlPanelFrame = nullptr;
    QLabel* defaultSlideDurationLabel = nullptr;
    QTimeEdit* slideDuration = nullptr;
    QCheckBox* autoPanAndZoomCheckBox = nullptr;
    KLabel* autoPanAndZoomLabel = nullptr;
    QToolButton* panAndZoomTipButton = nullptr;
    QToolButton* rotateSelected = nullptr;
    QToolButton* removeSelected = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

namespace {

using Korvel::Util::named;

QHBoxLayout* row(QFrame* frame, const char* name) {
    auto* layout = named(new QHBoxLayout(frame), name);
    layout->setSpacing(16);
    layout->setContentsMargins(0, 16, 0, 16);
    return layout;
}

}  // namespace

void Ui_StepPhoto::setupUi(QWidget* page) {
    page->setObjectName(QStringLiteral("StepPhoto"));
    page->resize(547, 279);
    verticalLayout = named(new QVBoxLayout(page), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(16, 0, 16, 0);

    frame_2 = named(new QFrame(page), "frame_2");
    frame_2->setFixedHeight(72);
    QHBoxLayout* top = row(frame_2, "horizontalLayout_2");
    stepLabel = named(new QLabel(frame_2), "stepLabel");
    stepLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stepLabel->setProperty("styleHint", QStringLiteral("caption"));
    top->addWidget(stepLabel);
    top->addStretch();
    buttonAddFile = named(new QPushButton(frame_2), "buttonAddFile");
    top->addWidget(buttonAddFile);
    buttonAddFolder = named(new QPushButton(frame_2), "buttonAddFolder");
    top->addWidget(buttonAddFolder);
    verticalLayout->addWidget(frame_2);

    slideCollection = named(new SlideCollectionWidget(page), "slideCollection");
    slideCollection->setProperty("styleHint", QStringLiteral("slideCollectionWidget"));
    verticalLayout->addWidget(slideCollection, 1);

    controlPanelFrame = named(new QFrame(page), "controlPanelFrame");
    controlPanelFrame->setFixedHeight(56);
    QHBoxLayout* controls = row(controlPanelFrame, "horizontalLayout");
    defaultSlideDurationLabel = named(new QLabel(controlPanelFrame), "defaultSlideDurationLabel");
    defaultSlideDurationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls->addWidget(defaultSlideDurationLabel);
    slideDuration = named(new QTimeEdit(controlPanelFrame), "slideDuration");
    slideDuration->setFocusPolicy(Qt::ClickFocus);
    slideDuration->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    slideDuration->setProperty("styleHint", QStringLiteral("timeEdit"));
    slideDuration->setDisplayFormat(QStringLiteral("hh:mm:ss.zzz"));
    slideDuration->setCurrentSectionIndex(2);
    controls->addWidget(slideDuration);
    auto* zoomRow = named(new QHBoxLayout(), "horizontalLayout_5");
    zoomRow->setSpacing(16);
    zoomRow->setSizeConstraint(QLayout::SetMinimumSize);
    auto* zoom = named(new QHBoxLayout(), "horizontalLayout_4");
    zoom->setSpacing(0);
    zoom->setContentsMargins(16, -1, -1, -1);
    autoPanAndZoomCheckBox = named(new QCheckBox(controlPanelFrame), "autoPanAndZoomCheckBox");
    autoPanAndZoomCheckBox->setChecked(true);
    zoom->addWidget(autoPanAndZoomCheckBox);
    autoPanAndZoomLabel = named(new KLabel(controlPanelFrame), "autoPanAndZoomLabel");
    autoPanAndZoomLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    autoPanAndZoomLabel->setEliding(false);
    zoom->addWidget(autoPanAndZoomLabel, 1);
    zoomRow->addLayout(zoom);
    panAndZoomTipButton = named(new QToolButton(controlPanelFrame), "panAndZoomTipButton");
    panAndZoomTipButton->setProperty("styleHint", QStringLiteral("help"));
    zoomRow->addWidget(panAndZoomTipButton);
    controls->addLayout(zoomRow);
    controls->addStretch(1);
    rotateSelected = named(new QToolButton(controlPanelFrame), "rotateSelected");
    rotateSelected->setEnabled(false);
    controls->addWidget(rotateSelected);
    removeSelected = named(new QToolButton(controlPanelFrame), "removeSelected");
    removeSelected->setEnabled(false);
    controls->addWidget(removeSelected);
    verticalLayout->addWidget(controlPanelFrame);

    retranslateUi(page);
}

void Ui_StepPhoto::retranslateUi(QWidget* page) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("StepPhoto", text); };
    page->setWindowTitle(tr("StepPhoto"));
    stepLabel->setText(tr("Step 1. Select your photos"));
    buttonAddFile->setText(tr("+File"));
    buttonAddFolder->setText(tr("+Folder"));
    defaultSlideDurationLabel->setText(tr("Default slide duration:"));
    autoPanAndZoomLabel->setOriginalText(tr("Auto zoom adjustments"));
    rotateSelected->setToolTip(tr("Rotate selected slides clockwise"));
    removeSelected->setToolTip(tr("Remove selected slides"));
}

StepPhoto::StepPhoto(const Slideshow::Object* slideshow, QWidget* parent)
    : PubSub::Agent("StepPhoto"), QWidget(parent), ui(std::make_unique<Ui_StepPhoto>()), slideshow_(slideshow) {
    ui->setupUi(this);
    connect(ui->slideDuration, &QTimeEdit::timeChanged, this, &StepPhoto::setDefaultDuration);
    connect(ui->buttonAddFile, &QPushButton::clicked, this, qOverload<>(&StepPhoto::addFiles));
    connect(ui->buttonAddFolder, &QPushButton::clicked, this, &StepPhoto::addFolder);
    connect(ui->autoPanAndZoomLabel, &KLabel::clicked, ui->autoPanAndZoomCheckBox, &QCheckBox::toggle);
    slideshowObserve(slideshow);
    ui->slideCollection->setSlideshow(slideshow);
    connect(ui->rotateSelected, &QToolButton::clicked, ui->slideCollection, &SlideCollectionWidget::rotateSelected);
    connect(ui->removeSelected, &QToolButton::clicked, ui->slideCollection, &SlideCollectionWidget::removeSelected);
    connect(ui->slideCollection, &SlideCollectionWidget::selectionChanged, this, [this] {
        const bool selected = ui->slideCollection->hasSelection();
        ui->rotateSelected->setEnabled(selected);
        ui->removeSelected->setEnabled(selected);
    });
    connect(ui->panAndZoomTipButton, &QToolButton::clicked, this, [this] {
        QToolTip::showText(QCursor::pos(),
                           tr("Add Zoom In and Zoom Out effects to every slide.\nThese effects will be generated "
                              "randomly.\nUsing this option with transitions is highly recomended."),
                           ui->panAndZoomTipButton);
    });
}

StepPhoto::~StepPhoto() = default;

void StepPhoto::setSupportedFileExtensions(const QSet<QString>& extensions) {
    ui->slideCollection->setSupportedFileExtensions(extensions);
}

bool StepPhoto::autoPanAndZoom() const {
    return ui->autoPanAndZoomCheckBox->isChecked();
}

void StepPhoto::addFiles() {
    const QStringList paths = Filesystem::openFiles(Filesystem::VideoKind | Filesystem::ImageKind);
    const QStringList music = Filesystem::musicExtensions();
    for (const QString& path : paths) {
        if (music.contains(QStringLiteral("*.") + QFileInfo(path).suffix().toLower())) {
            Dialog::showWarning(tr("Wrong file type"), tr("You can add music files on step 3 of this master."));
            break;
        }
    }
    ui->slideCollection->addFiles(paths);
}

void StepPhoto::addFolder() {
    ui->slideCollection->addFiles(Filesystem::openDirectoryAllImages());
}

void StepPhoto::setDefaultDuration(QTime duration) {
    if (slideshow_ && slideshowIsObserved(slideshow_))
        Message::View<Slideshow::Object>::change(slideshow_)->slideDefaultDuration = QTime(0, 0).msecsTo(duration);
}

void StepPhoto::slideshowChanged() {
    if (!slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    updateEnableGUI();
    const QSignalBlocker blocker(ui->slideDuration);
    ui->slideDuration->setTime(Format::msToQTime(static_cast<qint32>(slideshow_->slideDefaultDuration)));
}

void StepPhoto::updateEnableGUI() {
    ui->controlPanelFrame->setEnabled(!slideshow_->slides.empty());
}

bool StepPhoto::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        ui->slideCollection->setEnabled(false);
    else if (event->type() == QEvent::WindowUnblocked)
        ui->slideCollection->setEnabled(true);
    return QWidget::event(event);
}
