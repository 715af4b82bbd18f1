#include "FilmMaker/FilmMaker.h"

#include "FilmMaker/AudioPage.h"
#include "FilmMaker/ControlsStateHandler.h"
#include "FilmMaker/ExportPage.h"
#include "FilmMaker/ImportPage.h"
#include "FilmMaker/NavigationButton.h"
#include "FilmMaker/PreviewPage.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmAnalyze.h>
#include <logic/Film/FilmCompose.h>
#include <logic/Film/FilmImport.h>
#include <logic/Film/FilmToTimeline.h>
#include <widgets/WizardKeys.h>
#include <widgets/Workaround/Ui.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace FilmMaker {

namespace {

template <class B>
B* step(QWidget* parent, QHBoxLayout* row, const char* name) {
    auto* button = new B(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    row->addWidget(button);
    return button;
}

}  // namespace

void Ui_FilmMaker::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("FilmMaker"));
    dialog->resize(1280, 688);
    dialog->setMinimumSize(1280, 688);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    navigationLayout = new QHBoxLayout;
    navigationLayout->setSpacing(0);
    importButton = step<NavigationButton>(dialog, navigationLayout, "importButton");
    importButton->setChecked(true);
    themeButton = step<QToolButton>(dialog, navigationLayout, "themeButton");
    audioButton = step<NavigationButton>(dialog, navigationLayout, "audioButton");
    previewButton = step<NavigationButton>(dialog, navigationLayout, "previewButton");
    saveShareButton = step<NavigationButton>(dialog, navigationLayout, "saveShareButton");
    verticalLayout->addLayout(navigationLayout);
    workspace = new QStackedWidget(dialog);
    workspace->setObjectName(QStringLiteral("workspace"));
    verticalLayout->addWidget(workspace, 1);
    bottomLayout = new QHBoxLayout;
    bottomLayout->setSpacing(16);
    bottomLayout->setContentsMargins(16, 0, 16, 16);
    durationFrame = new QFrame(dialog);
    durationFrame->setObjectName(QStringLiteral("durationFrame"));
    auto* durationRow = new QHBoxLayout(durationFrame);
    durationTextLabel = new QLabel(durationFrame);
    durationTextLabel->setObjectName(QStringLiteral("durationTextLabel"));
    durationRow->addWidget(durationTextLabel);
    durationLabel = new QLabel(durationFrame);
    durationLabel->setObjectName(QStringLiteral("durationLabel"));
    durationRow->addWidget(durationLabel);
    bottomLayout->addWidget(durationFrame);
    bottomLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    prevButton = new QPushButton(dialog);
    prevButton->setObjectName(QStringLiteral("prevButton"));
    bottomLayout->addWidget(prevButton);
    nextButton = new QPushButton(dialog);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    bottomLayout->addWidget(nextButton);
    verticalLayout->addLayout(bottomLayout);
    retranslateUi(dialog);
}

void Ui_FilmMaker::retranslateUi(QDialog* dialog) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("FilmMaker", text); };
    dialog->setWindowTitle(tr("Film Maker"));
    importButton->setText(tr("Import"));
    themeButton->setText(tr("Theme"));
    audioButton->setText(tr("Audio"));
    previewButton->setText(tr("Preview"));
    saveShareButton->setText(tr("Export"));
    durationTextLabel->setText(tr("Video duration: "));
    durationLabel->setText(QString());
    prevButton->setText(tr("prev"));
    nextButton->setText(tr("next"));
}

FilmMaker::FilmMaker(QWidget* parent)
    : PubSub::Agent("FilmMaker"), QDialog(parent), filmController(std::make_unique<Film::Controller>()) {
    film_ = filmController->film();
    ui = std::make_unique<Ui_FilmMaker>();
    ui->setupUi(this);

    importStage = std::make_unique<FilmImport>(film_);
    analyzeStage = std::make_unique<FilmAnalyze>(importStage->timeline(), film_);
    composeStage = std::make_unique<FilmCompose>(analyzeStage->analyzed(), film_);
    previewStage = std::make_unique<FilmToTimeline>(composeStage->composed(), film_);
    filmController->setRoot(analyzeStage->analyzed());

    steps_ = new QButtonGroup(this);
    steps_->setExclusive(true);
    steps_->addButton(ui->importButton, 0);
    steps_->addButton(ui->audioButton, 1);
    steps_->addButton(ui->previewButton, 2);
    steps_->addButton(ui->saveShareButton, 3);

    importPage_ = new ImportPage;
    audioPage_ = new AudioPage;
    previewPage_ = new PreviewPage;
    exportPage_ = new ExportPage;
    for (QWidget* page : {static_cast<QWidget*>(importPage_), static_cast<QWidget*>(audioPage_),
                          static_cast<QWidget*>(previewPage_), static_cast<QWidget*>(exportPage_)})
        ui->workspace->addWidget(page);
    ui->workspace->setCurrentIndex(0);

    connect(audioPage_, &AudioPage::durationTextChangeRequested, this,
            [this](const QString& text) { showDuration(audioPage_, text); });
    connect(importPage_, &ImportPage::durationTextChangeRequested, this,
            [this](const QString& text) { showDuration(importPage_, text); });

    importPage_->setTimeline(importStage->timeline());
    audioPage_->setTimeline(importStage->timeline());
    previewPage_->setFilm(film_);
    connect(analyzeStage.get(), &FilmAnalyze::progressChanged, previewPage_, &PreviewPage::handlePrepareProgress);
    connect(exportPage_, &ExportPage::finish, this, &QDialog::done);

    connect(steps_, &QButtonGroup::idClicked, ui->workspace, &QStackedWidget::setCurrentIndex);
    connect(ui->nextButton, &QPushButton::clicked, this, [this] { showPage(ui->workspace->currentIndex() + 1); });
    connect(ui->prevButton, &QPushButton::clicked, this, [this] { showPage(ui->workspace->currentIndex() - 1); });

    Workaround::Ui::apply(this);
    WizardKeys::releaseButtons(this);
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    previewPage_->setImportTimeline(analyzeStage->analyzed());
    previewPage_->setPreviewTimeline(previewStage->preview());
    exportPage_->setPreviewTimeline(previewStage->preview());

    controls_ = new ControlsStateHandler(*ui, this);
    controls_->update();
    connect(importStage.get(), &FilmImport::timelineValid, this, [this](bool valid) {
        controls_->importValid = valid;
        controls_->analysing = true;
        controls_->previewValid = false;
        controls_->update();
    });
    connect(previewStage.get(), &FilmToTimeline::timelineValid, this, [this](bool valid) {
        controls_->previewValid = valid;
        controls_->update();
    });
    connect(analyzeStage.get(), &FilmAnalyze::progressChanged, this, [this](int percent) {
        controls_->analysing = percent != 100;
        controls_->previewValid = false;
        controls_->update();
    });
    connect(ui->workspace, &QStackedWidget::currentChanged, this, [this](int index) {
        ui->durationTextLabel->setText(index == 0 ? QCoreApplication::translate("FilmMaker", "Video duration")
                                                  : QCoreApplication::translate("FilmMaker", "Audio duration"));
        controls_->update();
    });
    ui->themeButton->hide();
}

FilmMaker::~FilmMaker() {
    previewPage_->setFilm(nullptr);
    previewStage.reset();
    composeStage.reset();
    analyzeStage.reset();
    importStage.reset();
    ui.reset();
    filmController.reset();
}

const Timeline::Object* FilmMaker::importTimeline() const { return importStage->timeline(); }

const Timeline::Object* FilmMaker::previewTimeline() const { return previewStage->preview(); }

void FilmMaker::setTimeline(const Timeline::Object* timeline) { exportPage_->setExportTimeline(timeline); }

void FilmMaker::setVideoDevice(const Device::Output<Media::Video>* output) { previewPage_->setVideoDevice(output); }

void FilmMaker::setPlayback(const Playback::Object* playback) { previewPage_->setPlayback(playback); }

bool FilmMaker::event(QEvent* event) {
    if (WizardKeys::swallows(event))
        return false;
    return QDialog::event(event);
}

void FilmMaker::showPage(int index) {
    ui->workspace->setCurrentIndex(index);
    if (QAbstractButton* button = steps_->button(index))
        button->setChecked(true);
}

void FilmMaker::showDuration(QWidget* page, const QString& text) {
    if (ui->workspace->currentWidget() == page)
        ui->durationLabel->setText(text);
}

}  // namespace FilmMaker
