#include "FilmMaker/ImportPage.h"

#include <view/Timeline/Format.h>
#include <view/Wizards/FilmMaker/ClipCollectionWidget.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <settings/FileDialogs.h>
#include <settings/Filesystem.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace FilmMaker {

void Ui_ImportPage::setupUi(QWidget* page) {
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ImportPage"));
    page->resize(592, 357);
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setSpacing(16);
    verticalLayout->setContentsMargins(16, 16, 16, 16);
    buttonsLayout = new QHBoxLayout;
    buttonsLayout->setSpacing(16);
    buttonsLayout->setContentsMargins(-1, 0, -1, 0);
    const auto button = [page](const char* name) {
        auto* made = new QToolButton(page);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    buttonAddFile = button("buttonAddFile");
    buttonAddFile->setProperty("statisticsEvent", QStringLiteral("WU_FILES_ADD_CLICKED"));
    buttonsLayout->addWidget(buttonAddFile);
    buttonAddFolder = button("buttonAddFolder");
    buttonAddFolder->setProperty("statisticsEvent", QStringLiteral("WU_FOLDERS_ADD_CLICKED"));
    buttonsLayout->addWidget(buttonAddFolder);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    buttonsLayout->addItem(horizontalSpacer);
    buttonsLayout->setStretch(2, 1);
    undoLayout = new QHBoxLayout;
    undoLayout->setSpacing(7);
    undoLayout->setContentsMargins(-1, -1, 16, -1);
    undoButton = button("undoButton");
    undoLayout->addWidget(undoButton);
    undoLine = new QFrame(page);
    undoLine->setObjectName(QStringLiteral("undoLine"));
    undoLine->setFrameShape(QFrame::VLine);
    undoLine->setFrameShadow(QFrame::Sunken);
    undoLayout->addWidget(undoLine);
    redoButton = button("redoButton");
    undoLayout->addWidget(redoButton);
    buttonsLayout->addLayout(undoLayout);
    deleteButton = button("deleteButton");
    buttonsLayout->addWidget(deleteButton);
    verticalLayout->addLayout(buttonsLayout);
    clipCollection = new ClipCollectionWidget(page);
    clipCollection->setObjectName(QStringLiteral("clipCollection"));
    clipCollection->setProperty("styleHint", QStringLiteral("slideCollectionWidget"));
    verticalLayout->addWidget(clipCollection, 1);
    retranslateUi(page);
}

void Ui_ImportPage::retranslateUi(QWidget* page) {
    page->setWindowTitle(QCoreApplication::translate("ImportPage", "Import"));
    buttonAddFile->setText(QCoreApplication::translate("ImportPage", "+File"));
    buttonAddFolder->setText(QCoreApplication::translate("ImportPage", "+Folder"));
}

ImportPage::ImportPage(QWidget* parent)
    : PubSub::Agent("FilmMaker::ImportPage"), AbstractPage(parent), ui_(std::make_unique<Ui_ImportPage>()) {
    ui_->setupUi(this);
    for (const QStringList& list : {Filesystem::pictureExtensions(), Filesystem::videoExtensions()})
        for (const QString& pattern : list)
            patterns_.insert(pattern);
    ui_->clipCollection->setSupportedFileExtensions(patterns_);
    connect(ui_->buttonAddFile, &QToolButton::clicked, this, &ImportPage::addFiles);
    connect(ui_->buttonAddFolder, &QToolButton::clicked, this, &ImportPage::addFolder);
    connect(ui_->deleteButton, &QToolButton::clicked, ui_->clipCollection, &ClipCollectionWidget::removeSelected);
    connect(ui_->clipCollection, &ClipCollectionWidget::selectionChanged, this,
            [this] { ui_->deleteButton->setEnabled(ui_->clipCollection->hasSelection()); });
    ui_->deleteButton->setEnabled(false);
    ui_->undoButton->hide();
    ui_->redoButton->hide();
    ui_->undoLine->hide();
}

ImportPage::~ImportPage() = default;

void ImportPage::setTimeline(const Timeline::Object* timeline) {
    ui_->clipCollection->setTimeline(timeline);
    if (timeline_)
        timelineForget(timeline_);
    timeline_ = timeline;
    if (timeline)
        timelineObserve(timeline);
}

QString ImportPage::totalDuration() const {
    // 64 bits: a 32-bit sum of milliseconds overflows past 596 hours.
    long long sum = 0;
    if (timeline_) {
        for (const Timeline::Clip* clip : timeline_->clipsAt(TrackTypes::MainVideo))
            if (!clip->broken && !clip->unlimitedDuration && clip->file && clip->file->isOpened)
                sum += clip->sourceDuration;
    }
    return Format::formatFull(sum, false);
}

QStringList ImportPage::supportedOnly(const QStringList& paths) const {
    QStringList kept;
    for (const QString& path : paths)
        if (patterns_.contains(QStringLiteral("*.") + QFileInfo(path).suffix().toLower()))
            kept << path;
    return kept;
}

void ImportPage::timelineChanged(const Timeline::Object*, const Timeline::Object*) {
    emit durationTextChangeRequested(totalDuration());
}

void ImportPage::showEvent(QShowEvent* event) {
    emit durationTextChangeRequested(totalDuration());
    AbstractPage::showEvent(event);
}

void ImportPage::addFiles() {
    ui_->clipCollection->addFiles(Filesystem::openFiles(Filesystem::VideoKind | Filesystem::ImageKind));
}

void ImportPage::addFolder() {
    ui_->clipCollection->addFiles(supportedOnly(Filesystem::openDirectory()));
}

}  // namespace FilmMaker
