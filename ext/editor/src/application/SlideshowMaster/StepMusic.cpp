#include "SlideshowMaster/StepMusic.h"

#include "SlideshowMaster/AudioListDelegate.h"
#include "SlideshowMaster/AudioListModel.h"
#include "SlideshowMaster/AudioListView.h"
#include "SlideshowMaster/SampleTracksDownload.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Import/Object.h>
#include <interface/Slideshow/Messages.h>
#include <interface/Slideshow/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <settings/FileDialogs.h>
#include <settings/Folders.h>
#include <settings/Settings.h>
#include <util/Format.h>
#include <widgets/KComboBox.h>

#include <glog/logging.h>

#include <qtaids/Named.h>

#include <QtCore/QEvent>
#include <QtCore/QPair>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace {

const std::string SAMPLE_MUSIC = "sample_music";
constexpr int SAMPLE_RETRY_MS = 10000;

using Korvel::Util::named;

QHBoxLayout* row(const char* name, int spacing) {
    auto* layout = named(new QHBoxLayout(), name);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

class Ui_StepMusic {
public:
    QLabel* stepLabel = nullptr;
    QPushButton* addAudioButton = nullptr;
    KComboBox* korvelTracksCombobox = nullptr;
    AudioListView* audioListView = nullptr;
    QLabel* enableBeatDetectionLabel = nullptr;
    QToolButton* yesBitDetectionButton = nullptr;
    QToolButton* noBitDetectionButton = nullptr;
    QLabel* shortestSlideLabel = nullptr;
    QLabel* minSlideDurationLabel = nullptr;
    QTimeEdit* minSlideDuration = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

void Ui_StepMusic::setupUi(QWidget* page) {
    page->setObjectName(QStringLiteral("StepMusic"));
    page->resize(477, 372);
    auto* layout = named(new QVBoxLayout(page), "verticalLayout");
    layout->setSpacing(16);
    layout->setContentsMargins(16, 16, 16, 16);

    QHBoxLayout* top = row("horizontalLayout_2", -1);
    stepLabel = named(new QLabel(page), "stepLabel");
    stepLabel->setFixedHeight(40);
    stepLabel->setProperty("styleHint", QStringLiteral("caption"));
    top->addWidget(stepLabel);
    top->addStretch();
    addAudioButton = named(new QPushButton(page), "addAudioButton");
    top->addWidget(addAudioButton);
    layout->addLayout(top);

    QHBoxLayout* samples = row("horizontalLayout_3", 6);
    korvelTracksCombobox = named(new KComboBox(page), "korvelTracksCombobox");
    korvelTracksCombobox->setMinimumWidth(10);
    korvelTracksCombobox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    korvelTracksCombobox->setEliding(false);
    samples->addWidget(korvelTracksCombobox);
    samples->addStretch();
    layout->addLayout(samples);

    audioListView = named(new AudioListView(page), "audioListView");
    audioListView->setMinimumHeight(100);
    audioListView->setDragEnabled(true);
    audioListView->setDragDropMode(QAbstractItemView::DragDrop);
    audioListView->setDefaultDropAction(Qt::CopyAction);
    audioListView->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(audioListView);

    enableBeatDetectionLabel = named(new QLabel(page), "enableBeatDetectionLabel");
    enableBeatDetectionLabel->setWordWrap(true);
    layout->addWidget(enableBeatDetectionLabel);
    QHBoxLayout* choice = row("horizontalLayout_4", 16);
    for (QToolButton** button : {&yesBitDetectionButton, &noBitDetectionButton}) {
        *button = new QToolButton(page);
        (*button)->setCheckable(true);
        (*button)->setProperty("styleHint", QStringLiteral("beatDetectionButton"));
        choice->addWidget(*button);
    }
    yesBitDetectionButton->setObjectName(QStringLiteral("yesBitDetectionButton"));
    noBitDetectionButton->setObjectName(QStringLiteral("noBitDetectionButton"));
    choice->addStretch();
    layout->addLayout(choice);

    shortestSlideLabel = named(new QLabel(page), "shortestSlideLabel");
    shortestSlideLabel->setWordWrap(true);
    layout->addWidget(shortestSlideLabel);
    QHBoxLayout* minimum = row("horizontalLayout", 16);
    minSlideDurationLabel = named(new QLabel(page), "minSlideDurationLabel");
    minimum->addWidget(minSlideDurationLabel);
    minSlideDuration = named(new QTimeEdit(page), "minSlideDuration");
    minSlideDuration->setFocusPolicy(Qt::ClickFocus);
    minSlideDuration->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    minSlideDuration->setDisplayFormat(QStringLiteral("HH:mm:ss.zzz"));
    minSlideDuration->setCurrentSectionIndex(2);
    minimum->addWidget(minSlideDuration);
    minimum->addStretch();
    layout->addLayout(minimum);
    retranslateUi(page);
}

void Ui_StepMusic::retranslateUi(QWidget* page) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("StepMusic", text); };
    page->setWindowTitle(tr("StepMusic"));
    stepLabel->setText(tr("Step 3. Select music"));
    addAudioButton->setText(tr("+ Audio"));
    addAudioButton->setToolTip(tr("Add music from an audio file."));
    korvelTracksCombobox->setToolTip(QString());
    korvelTracksCombobox->setDisplayText(tr("Select one of our tracks"));
    enableBeatDetectionLabel->setText(
        tr("Yout slideshow is about to be crated. One last thing to decide - should we automaticaly adjust slide "
           "duration to better fit the music tempo?"));
    yesBitDetectionButton->setText(tr("Yes"));
    noBitDetectionButton->setText(tr("No"));
    shortestSlideLabel->setText(
        tr("If the music is quick? slides could be changed very rapidly. What is the shortest possilbe slide you want "
           "to see in the slideshow?"));
    minSlideDurationLabel->setText(tr("Minimum slide duration:"));
}

StepMusic::StepMusic(const Slideshow::Object* slideshow, QWidget* parent)
    : PubSub::Agent("StepMusic"),
      QWidget(parent),
      ui(std::make_unique<Ui_StepMusic>()),
      beatChoice(new QButtonGroup(this)),
      slideshow_(slideshow) {
    ui->setupUi(this);
    beatChoice->setExclusive(true);
    beatChoice->addButton(ui->yesBitDetectionButton);
    beatChoice->addButton(ui->noBitDetectionButton);
    connect(beatChoice, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this,
            &StepMusic::adjustSlidesToBeats);
    connect(ui->addAudioButton, &QPushButton::clicked, this, qOverload<>(&StepMusic::addFiles));
    connect(ui->minSlideDuration, &QTimeEdit::timeChanged, this, &StepMusic::setMinSlideDuration);
    connect(ui->korvelTracksCombobox, qOverload<int>(&QComboBox::activated), this, &StepMusic::selectKorvelSample);

    model_ = new AudioListModel(ui->audioListView);
    connect(model_, &AudioListModel::rowsInserted, this, &StepMusic::openAudioEditors);
    connect(ui->audioListView, &AudioListView::filesAdded, this, qOverload<const QStringList&>(&StepMusic::addFiles));
    slideshowObserve(slideshow);
    ui->audioListView->setModel(model_);
    ui->audioListView->setItemDelegate(new AudioListDelegate(this));
    model_->setSlideshow(slideshow);

    readSamples();
    updateAudioSamples();
}

StepMusic::~StepMusic() = default;

void StepMusic::readSamples() {
    const auto items = EditorCollection::ItemFetcher<Import::Object>().fetchItems(EditorCollection::CollectionID::IMPORTS,
                                                                                  SAMPLE_MUSIC);
    std::vector<const Import::Object*> missing;
    for (const Import::Object* item : items) {
        samples[QFileInfo(QString::fromStdString(item->location)).baseName()] = item;
        if (!QFileInfo::exists(QString::fromStdString(item->location)))
            missing.push_back(item);
    }
    // Each track shows as soon as it arrives.
    downloads_ = std::make_unique<SampleTracksDownload>(missing, [this] { updateAudioSamples(); });
}

void StepMusic::updateAudioSamples() {
    const QDir folder(Settings::downloadableResourcesPath() + Settings::stockMusicPath());
    QStringList present;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files))
        present.append(file.baseName());
    // Each track's text and location.
    QVector<QPair<QString, QString>> tracks;
    bool missing = false;
    for (auto sample = samples.cbegin(); sample != samples.cend(); ++sample) {
        if (!present.contains(sample.key())) {
            LOG(INFO) << "The sample track " << sample.key().toStdString() << " is not downloaded yet";
            missing = true;
            continue;
        }
        tracks.append({QString(Translator::translate(sample.value()->tag)),
                       QString::fromStdString(sample.value()->location)});
    }
    // Refilling closes an open pop-up: only a change of the tracks does.
    KComboBox* box = ui->korvelTracksCombobox;
    QVector<QPair<QString, QString>> shown;
    for (int i = 0; i < box->count(); ++i)
        shown.append({box->itemText(i), box->itemData(i).toString()});
    if (tracks != shown) {
        box->clear();
        for (const auto& track : tracks)
            box->addItem(track.first, track.second);
    }
    if (missing)
        QTimer::singleShot(SAMPLE_RETRY_MS, this, &StepMusic::updateAudioSamples);
}

void StepMusic::addFiles() {
    addFiles(Filesystem::openFiles(Filesystem::AudioKind));
}

void StepMusic::addFiles(const QStringList& paths) {
    for (const QString& path : paths)
        publishFile(path);
}

void StepMusic::publishFile(const QString& path) {
    if (!slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    const Types::String file(path);
    PubSub::publish(Slideshow::AudioAddRequest(slideshow_, file, -1));
}

void StepMusic::selectKorvelSample(int index) {
    publishFile(ui->korvelTracksCombobox->itemData(index).toString());
    ui->korvelTracksCombobox->clearFocus();
}

void StepMusic::openAudioEditors(const QModelIndex&, int start, int end) {
    for (int row = start; row <= end; ++row)
        ui->audioListView->openPersistentEditor(model_->index(row, 0));
}

void StepMusic::setMinSlideDuration(const QTime& duration) {
    if (slideshow_ && slideshowIsObserved(slideshow_))
        Message::View<Slideshow::Object>::change(slideshow_)->slideMinDuration = QTime(0, 0).msecsTo(duration);
}

void StepMusic::adjustSlidesToBeats(QAbstractButton* button) {
    if (slideshow_ && slideshowIsObserved(slideshow_))
        Message::View<Slideshow::Object>::change(slideshow_)->adjustSlidesToBeats =
            button == ui->yesBitDetectionButton;
}

void StepMusic::slideshowChanged() {
    if (!slideshow_ || !slideshowIsObserved(slideshow_))
        return;
    updateMinSlideDuration();
    updateAdjustingSlidesToBeats();
}

void StepMusic::updateMinSlideDuration() {
    const QSignalBlocker blocker(ui->minSlideDuration);
    ui->minSlideDuration->setTime(Format::msToQTime(static_cast<qint32>(slideshow_->slideMinDuration)));
}

void StepMusic::updateAdjustingSlidesToBeats() {
    const bool music = !slideshow_->audios.empty();
    const QSignalBlocker blocker(beatChoice);
    ui->enableBeatDetectionLabel->setEnabled(music);
    beatChoice->setExclusive(music);
    for (QToolButton* button : {ui->yesBitDetectionButton, ui->noBitDetectionButton}) {
        button->setEnabled(music);
        button->setCheckable(music);
    }
    (slideshow_->adjustSlidesToBeats ? ui->yesBitDetectionButton : ui->noBitDetectionButton)->setChecked(true);
    const bool minimum = music && !ui->noBitDetectionButton->isChecked();
    ui->shortestSlideLabel->setEnabled(minimum);
    ui->minSlideDurationLabel->setEnabled(minimum);
    ui->minSlideDuration->setEnabled(minimum);
}

bool StepMusic::event(QEvent* event) {
    if (event->type() == QEvent::Hide)
        model_->stop();
    return QWidget::event(event);
}
