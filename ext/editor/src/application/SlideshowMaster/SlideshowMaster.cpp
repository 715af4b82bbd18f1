#include "SlideshowMaster/SlideshowMaster.h"

#include "SlideshowMaster/SlideshowFileOpenHandler.h"
#include "SlideshowMaster/StepFinish.h"
#include "SlideshowMaster/StepMusic.h"
#include "SlideshowMaster/StepPhoto.h"
#include "SlideshowMaster/StepTransition.h"

#include <logic/Slideshow/SlideshowBuilder.h>

#include <interface/Slideshow/Object.h>
#include <appshell/AlertBox.h>
#include <util/Format.h>
#include <widgets/WizardKeys.h>
#include <widgets/Workaround/Ui.h>

#include <qtaids/Named.h>

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using Korvel::Util::named;

QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// A frame without border holding a static label and a value label.
QFrame* labelRow(QWidget* parent, const char* frameName, const char* layoutName, QLabel*& title,
                 const char* titleName, QLabel*& value, const char* valueName, Qt::Alignment vertical) {
    auto* frame = named(new QFrame(parent), frameName);
    frame->setFrameShape(QFrame::NoFrame);
    auto* layout = named(new QHBoxLayout(frame), layoutName);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    title = named(new QLabel(frame), titleName);
    title->setAlignment(Qt::AlignLeft | vertical);
    layout->addWidget(title);
    value = named(new QLabel(frame), valueName);
    value->setAlignment(Qt::AlignLeft | vertical);
    layout->addWidget(value);
    layout->addStretch();
    return frame;
}

}  // namespace

class Ui_SlideshowMaster {
public:
    QFrame* stepFrame = nullptr;
    QToolButton* buttonPhoto = nullptr;
    QToolButton* buttonTransition = nullptr;
    QToolButton* buttonMusic = nullptr;
    QStackedWidget* workSpace = nullptr;
    QFrame* informationFrame = nullptr;
    QFrame* dynamicPropertiesFrame = nullptr;
    QLabel* slideshowDurationStaticLabel = nullptr;
    QLabel* slideshowDurationLabel = nullptr;
    QLabel* slidesAddedStaticLabel = nullptr;
    QLabel* slidesAddedLabel = nullptr;
    QPushButton* buttonFinish = nullptr;
    QFrame* helperFrame = nullptr;

    void setupUi(QDialog* dialog) {
        dialog->setObjectName(QStringLiteral("SlideshowMaster"));
        dialog->resize(862, 484);
        dialog->setMinimumSize(862, 484);
        auto* grid = named(new QGridLayout(dialog), "gridLayout");
        grid->setSpacing(0);

        stepFrame = panel(dialog, "stepFrame");
        stepFrame->setFixedWidth(82);
        auto* stepLayout = named(new QVBoxLayout(stepFrame), "verticalLayout");
        stepLayout->setSpacing(2);
        for (QToolButton** button : {&buttonPhoto, &buttonTransition, &buttonMusic}) {
            *button = new QToolButton(stepFrame);
            (*button)->setFocusPolicy(Qt::ClickFocus);
            (*button)->setCheckable(true);
            stepLayout->addWidget(*button);
        }
        buttonPhoto->setObjectName(QStringLiteral("buttonPhoto"));
        buttonTransition->setObjectName(QStringLiteral("buttonTransition"));
        buttonMusic->setObjectName(QStringLiteral("buttonMusic"));
        buttonPhoto->setChecked(true);
        stepLayout->addStretch();
        grid->addWidget(stepFrame, 0, 0);

        workSpace = named(new QStackedWidget(dialog), "workSpace");
        grid->addWidget(workSpace, 0, 1);

        informationFrame = panel(dialog, "informationFrame");
        informationFrame->setFixedHeight(68);
        auto* information = named(new QHBoxLayout(informationFrame), "horizontalLayout");
        information->setSpacing(0);
        information->setContentsMargins(16, 10, 16, 10);
        dynamicPropertiesFrame = named(new QFrame(informationFrame), "dynamicPropertiesFrame");
        auto* properties = named(new QVBoxLayout(dynamicPropertiesFrame), "verticalLayout_2");
        properties->setSpacing(5);
        properties->setContentsMargins(0, 0, 0, 0);
        properties->addWidget(labelRow(dynamicPropertiesFrame, "durationFrame", "horizontalLayout_3",
                                       slideshowDurationStaticLabel, "slideshowDurationStaticLabel",
                                       slideshowDurationLabel, "slideshowDurationLabel", Qt::AlignBottom));
        slideshowDurationStaticLabel->setOpenExternalLinks(true);
        properties->addWidget(labelRow(dynamicPropertiesFrame, "slidesAddedFrame", "horizontalLayout_2",
                                       slidesAddedStaticLabel, "slidesAddedStaticLabel", slidesAddedLabel,
                                       "slidesAddedLabel", Qt::AlignTop));
        information->addWidget(dynamicPropertiesFrame);
        information->addStretch();
        buttonFinish = named(new QPushButton(informationFrame), "buttonFinish");
        information->addWidget(buttonFinish);
        grid->addWidget(informationFrame, 1, 1);

        helperFrame = panel(dialog, "helperFrame");
        grid->addWidget(helperFrame, 1, 0);

        const auto tr = [](const char* text) { return QCoreApplication::translate("SlideshowMaster", text); };
        dialog->setWindowTitle(tr("Slideshow master"));
        slideshowDurationStaticLabel->setText(tr("Slideshow duration:"));
        slidesAddedStaticLabel->setText(tr("Files added:"));
        buttonFinish->setText(tr("Finish"));
    }
};

SlideshowMaster::SlideshowMaster(QWidget* parent)
    : PubSub::Agent("SlideshowMaster"),
      QDialog(parent),
      ui(std::make_unique<Ui_SlideshowMaster>()),
      handler(std::make_unique<SlideshowFileOpenHandler>()) {
    ui->setupUi(this);
    connect(ui->buttonPhoto, &QToolButton::clicked, this, &SlideshowMaster::gotoPhotos);
    connect(ui->buttonTransition, &QToolButton::clicked, this, &SlideshowMaster::gotoTransitions);
    connect(ui->buttonMusic, &QToolButton::clicked, this, &SlideshowMaster::gotoMusic);
    connect(ui->buttonFinish, &QPushButton::clicked, this, &SlideshowMaster::accept);

    // The slideshow controller takes it over and deletes it on removal.
    slideshow_ = new Slideshow::Object;
    Message::View<Slideshow::Object>::doAdd(slideshow_, false);
    handler->setSlideshow(slideshow_);

    steps = new QButtonGroup(this);
    steps->setExclusive(true);
    for (QToolButton* button : {ui->buttonPhoto, ui->buttonTransition, ui->buttonMusic})
        steps->addButton(button);

    photo = new StepPhoto(slideshow_, ui->workSpace);
    transition = new StepTransition(slideshow_, ui->workSpace);
    music = new StepMusic(slideshow_, ui->workSpace);
    finish = new StepFinish(ui->workSpace);
    ui->workSpace->insertWidget(0, photo);
    ui->workSpace->insertWidget(1, transition);
    ui->workSpace->insertWidget(2, music);
    ui->workSpace->insertWidget(3, finish);
    connect(ui->workSpace, &QStackedWidget::currentChanged, this, &SlideshowMaster::updateControls);
    ui->workSpace->setCurrentIndex(0);
    slideshowChanged();

    Workaround::Ui::apply(this);
    WizardKeys::releaseButtons(this);
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

SlideshowMaster::~SlideshowMaster() {
    if (slideshowIsObserved(slideshow_))
        Message::View<Slideshow::Object>::doRemove(slideshow_);
    handler.reset();
    builder.reset();
}

void SlideshowMaster::setBuilder(SlideshowBuilder* given) {
    if (given != builder.get())
        builder.reset(given);
    if (builder)
        connect(builder.get(), &SlideshowBuilder::progress, finish, &StepFinish::changeProgress, Qt::UniqueConnection);
}

void SlideshowMaster::setSupportedFileExtensions(const QSet<QString>& extensions) {
    photo->setSupportedFileExtensions(extensions);
}

void SlideshowMaster::gotoPhotos() {
    ui->workSpace->setCurrentIndex(0);
}

void SlideshowMaster::gotoTransitions() {
    ui->workSpace->setCurrentIndex(1);
}

void SlideshowMaster::gotoMusic() {
    ui->workSpace->setCurrentIndex(2);
}

void SlideshowMaster::updateControls() {
    ui->slidesAddedStaticLabel->setText(tr("Files added:"));
    const bool live = slideshowIsObserved(slideshow_);
    ui->slidesAddedLabel->setText(QString::number(live ? slideshow_->slides.size() : 0));
}

void SlideshowMaster::updateDuration(long long duration) {
    QString text = Format::timeMs(duration);
    if (duration != 0 && slideshowIsObserved(slideshow_) && !slideshow_->audios.empty()) {
        if (slideshow_->adjustSlidesToBeats)
            text = tr("adjusted to audio beats");
        else
            text += QStringLiteral(", ") + (slideshow_->audioTotalDuration > duration
                                                ? tr("music trimmed to slide length")
                                                : tr("music looped to slide length"));
    }
    ui->slideshowDurationLabel->setText(text);
}

void SlideshowMaster::updateFullEditMode() {
    const bool slides = slideshowIsObserved(slideshow_) && !slideshow_->slides.empty();
    ui->buttonTransition->setEnabled(slides);
    ui->buttonMusic->setEnabled(slides);
    ui->informationFrame->setEnabled(slides);
}

void SlideshowMaster::slideshowChanged() {
    if (slideshowIsObserved(slideshow_))
        updateDuration(slideshow_->slideshowDuration);
    updateControls();
    updateFullEditMode();
}

void SlideshowMaster::accept() {
    ui->buttonFinish->setEnabled(false);
    ui->stepFrame->setEnabled(false);
    ui->workSpace->setCurrentIndex(3);
    if (!builder) {
        QDialog::reject();
        return;
    }
    builder->setAutoPanAndZoom(photo->autoPanAndZoom());
    builder->build(slideshow_);
    if (builder->state() != SlideshowBuilder::Done) {
        // Nothing was written.
        QDialog::reject();
        return;
    }
    finish->setSlideshowCreated();
    ui->dynamicPropertiesFrame->setVisible(true);
    updateDuration(builder->totalDuration());
    ui->buttonFinish->setText(tr("OK"));
    ui->buttonFinish->setEnabled(true);
    disconnect(ui->buttonFinish, nullptr, this, nullptr);
    connect(ui->buttonFinish, &QPushButton::clicked, this, [this] { QDialog::accept(); }, Qt::DirectConnection);
}

void SlideshowMaster::reject() {
    if (!builder || builder->state() != SlideshowBuilder::Building) {
        QDialog::reject();
        return;
    }
    builder->pause();
    const QMessageBox::StandardButton answer = Korvel::App::AlertBox::Exec(
        0, QString(), tr("Are you sure? Slideshow will be lost!"), QMessageBox::Close | QMessageBox::Cancel, this,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (answer == QMessageBox::Cancel)
        builder->resume();
    else
        builder->abort();
}

bool SlideshowMaster::event(QEvent* event) {
    if (WizardKeys::swallows(event))
        return false;
    return QDialog::event(event);
}
