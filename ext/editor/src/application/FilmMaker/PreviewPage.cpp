#include "FilmMaker/PreviewPage.h"

#include <view/Timeline/Format.h>
#include <widgets/KLabel.h>
#include <widgets/RMProgressBar.h>

#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Device/EmbeddedPlayerHelper.h>
#include <interface/Film/Object.h>
#include <interface/Playback/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Object.h>
#include <util/ScopedFlagInvert.h>

#include <qtaids/HoverGroup.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace FilmMaker {

namespace {

template <class W>
W* make(QWidget* parent, const char* name) {
    auto* made = new W(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QVBoxLayout* column(int spacing) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* labelsRow(QLabel* left, QLabel* right) {
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(right);
    return row;
}

void sendSliderUsed(const char* event) {
    struct Helper : PubSub::Publisher<Statistics::SliderUsedNotification> {
        Helper() : PubSub::Agent("PreviewPage::StatisticsHelper") {}
    } const helper;
    PubSub::publish(Statistics::SliderUsedNotification(event));
}

}  // namespace

void Ui_PreviewPage::setupUi(QWidget* page) {
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("PreviewPage"));
    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(16, 16, 16, 16);
    adjustmentFrame = make<QFrame>(page, "adjustmentFrame");
    adjustmentFrame->setMaximumWidth(498);
    adjustmentFrame->setFrameShape(QFrame::StyledPanel);
    adjustmentFrame->setFrameShadow(QFrame::Raised);
    verticalLayout_10 = new QVBoxLayout(adjustmentFrame);
    verticalLayout_10->setSpacing(74);
    verticalLayout_10->setContentsMargins(0, 0, 0, 0);

    auto* lengthGroup = column(21);
    videoLengthTextLabel = make<QLabel>(adjustmentFrame, "videoLengthTextLabel");
    lengthGroup->addWidget(videoLengthTextLabel);
    auto* lengthControls = column(15);
    lengthControls->setContentsMargins(16, 0, 16, 0);
    label_2 = make<QLabel>(adjustmentFrame, "label_2");
    label_2->setWordWrap(false);
    lengthControls->addWidget(label_2);
    auto* fitRow = new QHBoxLayout;
    fitRow->setSpacing(3);
    fitRow->setContentsMargins(0, 9, 0, 5);
    autoAdjust = make<QCheckBox>(adjustmentFrame, "autoAdjust");
    autoAdjust->setProperty("statisticsEvent", QStringLiteral("WU_FIT_TO_MUSIC_UNCHECKED"));
    autoAdjust->setProperty("statisticsCheckboxState", false);
    fitRow->addWidget(autoAdjust);
    autoAdjustLabel = make<KLabel>(adjustmentFrame, "autoAdjustLabel");
    QObject::connect(autoAdjustLabel, &KLabel::clicked, autoAdjust, [box = autoAdjust] { box->animateClick(); });
    fitRow->addWidget(autoAdjustLabel);
    fitRow->setStretch(1, 1);
    lengthControls->addLayout(fitRow);
    auto* sliderColumn = column(4);
    shorterLabel = make<QLabel>(adjustmentFrame, "shorterLabel");
    longerLabel = make<QLabel>(adjustmentFrame, "longerLabel");
    longerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderColumn->addLayout(labelsRow(shorterLabel, longerLabel));
    durationSlider = make<QSlider>(adjustmentFrame, "durationSlider");
    durationSlider->setOrientation(Qt::Horizontal);
    sliderColumn->addWidget(durationSlider);
    durationTextLabel = make<QLabel>(adjustmentFrame, "durationTextLabel");
    durationLabel = make<QLabel>(adjustmentFrame, "durationLabel");
    durationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderColumn->addLayout(labelsRow(durationTextLabel, durationLabel));
    lengthControls->addLayout(sliderColumn);
    lengthGroup->addLayout(lengthControls);
    verticalLayout_10->addLayout(lengthGroup);

    auto* balanceGroup = column(21);
    audioBalanceTextLabel = make<QLabel>(adjustmentFrame, "audioBalanceTextLabel");
    balanceGroup->addWidget(audioBalanceTextLabel);
    auto* balanceControls = column(22);
    balanceControls->setContentsMargins(16, 0, 16, 0);
    label_3 = make<QLabel>(adjustmentFrame, "label_3");
    label_3->setWordWrap(false);
    balanceControls->addWidget(label_3);
    auto* balanceColumn = column(1);
    nativeAudioLabel = make<QLabel>(adjustmentFrame, "nativeAudioLabel");
    addedAudioLabel = make<QLabel>(adjustmentFrame, "addedAudioLabel");
    QHBoxLayout* balanceLabels = labelsRow(nativeAudioLabel, addedAudioLabel);
    balanceLabels->setSpacing(0);
    balanceLabels->setContentsMargins(0, 0, 0, 1);
    balanceColumn->addLayout(balanceLabels);
    audioBalanceSlider = make<QSlider>(adjustmentFrame, "audioBalanceSlider");
    audioBalanceSlider->setOrientation(Qt::Horizontal);
    audioBalanceSlider->setMaximum(100);
    balanceColumn->addWidget(audioBalanceSlider);
    balanceControls->addLayout(balanceColumn);
    balanceGroup->addLayout(balanceControls);
    verticalLayout_10->addLayout(balanceGroup);

    auto* credits = new QVBoxLayout;
    openingCreditsLabel = make<QLabel>(adjustmentFrame, "openingCreditsLabel");
    openingCredits = make<QLineEdit>(adjustmentFrame, "openingCredits");
    openingCredits->setMinimumWidth(250);
    closingCreditsLabel = make<QLabel>(adjustmentFrame, "closingCreditsLabel");
    closingCredits = make<QLineEdit>(adjustmentFrame, "closingCredits");
    for (QWidget* part : {static_cast<QWidget*>(openingCreditsLabel), static_cast<QWidget*>(openingCredits),
                          static_cast<QWidget*>(closingCreditsLabel), static_cast<QWidget*>(closingCredits)})
        credits->addWidget(part);
    verticalLayout_10->addLayout(credits);
    verticalLayout_10->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addWidget(adjustmentFrame);

    previewStack = make<QStackedWidget>(page, "previewStack");
    progressPage = make<QWidget>(nullptr, "progressPage");
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    progressBar = make<RMProgressBar>(progressPage, "progressBar");
    progressBar->setValue(24);
    progressLayout->addWidget(progressBar);
    progressLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    previewStack->addWidget(progressPage);
    playerPage = make<QWidget>(nullptr, "playerPage");
    auto* playerLayout = new QHBoxLayout(playerPage);
    playerLayout->setSpacing(0);
    playerLayout->setContentsMargins(0, 0, 0, 0);
    playerFrame = make<QFrame>(playerPage, "playerFrame");
    playerFrame->setFrameShape(QFrame::NoFrame);
    playerFrame->setFrameShadow(QFrame::Plain);
    verticalLayout_2 = new QVBoxLayout(playerFrame);
    verticalLayout_2->setContentsMargins(16, 16, 16, 14);
    playerLayout->addWidget(playerFrame);
    previewStack->addWidget(playerPage);
    previewStack->setCurrentIndex(1);
    horizontalLayout->addWidget(previewStack);
    horizontalLayout->setStretch(1, 1);
    retranslateUi(page);
}

void Ui_PreviewPage::retranslateUi(QWidget* page) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("PreviewPage", text); };
    page->setWindowTitle(tr("Form"));
    videoLengthTextLabel->setText(tr("Video length"));
    label_2->setText(tr("The Wizard will cut your videos and adjust them to fit the\n"
                        "duration of the music track or to the specified length."));
    autoAdjustLabel->setText(tr("TextLabel"));
    autoAdjustLabel->setOriginalText(tr("Fit to music"));
    shorterLabel->setText(tr("Shorter"));
    longerLabel->setText(tr("Longer"));
    durationTextLabel->setText(tr("Result video duration"));
    audioBalanceTextLabel->setText(tr("Audio balance"));
    label_3->setText(tr("Use this slider to mix the built-in audio and background music\nchannels."));
    openingCreditsLabel->setText(tr("Opening credits"));
    closingCreditsLabel->setText(tr("Closing credits"));
}

PreviewPage::PreviewPage(QWidget* parent)
    : PubSub::Agent("PreviewPage"),
      AbstractPage(parent),
      ui(std::make_unique<Ui_PreviewPage>()),
      applyScheduler(this, &PreviewPage::apply, 500),
      durationSliderScheduler(this, &PreviewPage::durationSliderUsed, 500),
      audioBalanceSliderScheduler(this, &PreviewPage::audioBalanceSliderUsed, 500),
      compositionProvider(new CompositionProvider(this)) {
    ui->setupUi(this);
    ui->durationSlider->setRange(0, 100);
    ui->durationSlider->setEnabled(false);
    ui->audioBalanceSlider->setEnabled(false);
    connect(ui->durationSlider, &QSlider::valueChanged, this, [this] {
        if (updating)
            return;
        updateTotalDuration(std::max(sliderLength(), Film::Object::MIN_DURATION));
        applyScheduler.schedule();
        durationSliderScheduler.schedule();
    });
    ui->audioBalanceSlider->setRange(0, 200);
    ui->audioBalanceSlider->setValue(100);
    connect(ui->audioBalanceSlider, &QSlider::valueChanged, this, [this] {
        if (updating)
            return;
        applyScheduler.schedule();
        audioBalanceSliderScheduler.schedule();
    });
    connect(ui->autoAdjust, &QCheckBox::toggled, this, [this] {
        if (!updating)
            applyScheduler.schedule();
    });
    for (QWidget* hidden : {static_cast<QWidget*>(ui->openingCreditsLabel), static_cast<QWidget*>(ui->openingCredits),
                            static_cast<QWidget*>(ui->closingCreditsLabel), static_cast<QWidget*>(ui->closingCredits)})
        hidden->hide();
    auto* hover = new Korvel::Util::HoverGroup(this);
    hover->addItem(ui->autoAdjust);
    hover->addItem(ui->autoAdjustLabel);
    CompositionProviderRegistrator(compositionProvider, false);
}

PreviewPage::~PreviewPage() {
    if (embeddedPlayer)
        embeddedPlayer->release();
}

long long PreviewPage::fullLength() const {
    return importTimeline ? importTimeline->trackDuration(importTimeline->trackTiming(TrackTypes::MainVideo)) : 0;
}

long long PreviewPage::sliderLength() const {
    if (!importTimeline)
        return 0;
    return static_cast<long long>(fullLength() * static_cast<long long>(ui->durationSlider->value()) / 100.0 + 0.5);
}

void PreviewPage::setFilm(const Film::Object* followed) {
    if (film)
        filmForget(film);
    film = followed;
    if (film)
        filmObserve(film);
}

void PreviewPage::follow(const Timeline::Object*& field, const Timeline::Object* timeline) {
    const Timeline::Object* previous = field;
    field = timeline;
    // A timeline that is both the import and the preview one stays followed.
    if (previous && previous != importTimeline && previous != previewTimeline)
        timelineForget(previous);
    if (timeline)
        timelineObserve(timeline);
}

void PreviewPage::setImportTimeline(const Timeline::Object* timeline) { follow(importTimeline, timeline); }

void PreviewPage::setPreviewTimeline(const Timeline::Object* timeline) { follow(previewTimeline, timeline); }

void PreviewPage::setVideoDevice(const Device::Output<Media::Video>* output) {
    if (embeddedPlayer)
        embeddedPlayer->release();
    embeddedPlayer = std::make_unique<Device::EmbeddedPlayerHelper>(output);
    if (!output)
        return;
    if (QWidget* player = embeddedPlayer->request(Device::EmbeddedPlayerRequest::WholePlayer))
        ui->verticalLayout_2->addWidget(player);
}

void PreviewPage::setPlayback(const Playback::Object* followed) {
    if (playback)
        playbackForget(playback);
    playback = followed;
    if (playback)
        playbackObserve(playback);
}

void PreviewPage::handlePrepareProgress(int percent) {
    ui->progressBar->setValue(percent);
    ui->previewStack->setCurrentWidget(percent == 100 ? ui->playerPage : ui->progressPage);
}

void PreviewPage::apply() {
    if (!film || !importTimeline || !previewTimeline)
        return;
    appliedDuration = sliderLength();
    appliedBalance = ui->audioBalanceSlider->value() - 100;
    auto chain = Message::View<Film::Object>::change(film);
    chain->fitDurationToAudio = ui->autoAdjust->isChecked();
    chain->audioBalance = appliedBalance;
    chain->expectedDuration = appliedDuration;
}

void PreviewPage::filmChanged(const Film::Object* changed, const Film::Object*) {
    if (!importTimeline || !previewTimeline)
        return;
    const long long full = fullLength();
    const bool hasMusic = !importTimeline->clipsAt(TrackTypes::MainAudio).empty();
    {
        Korvel::Util::ScopedFlagInvert guard(updating);
        ui->autoAdjust->setChecked(changed->fitDurationToAudio);
        if (changed->expectedDuration != appliedDuration)
            ui->durationSlider->setValue(
                full == 0 ? 0 : static_cast<int>(changed->expectedDuration * 100.0 / full + 0.5));
        if (changed->audioBalance != appliedBalance)
            ui->audioBalanceSlider->setValue(changed->audioBalance + 100);
        ui->audioBalanceSlider->setEnabled(hasMusic);
        if (!hasMusic) {
            ui->audioBalanceSlider->setValue(100);
            applyScheduler.schedule();
        }
    }
    const bool canFit = full > Film::Object::MIN_DURATION && hasMusic;
    ui->autoAdjust->setEnabled(canFit);
    ui->autoAdjustLabel->setEnabled(canFit);
    const bool lengthFree = full > Film::Object::MIN_DURATION && !changed->fitDurationToAudio;
    for (QWidget* control : {static_cast<QWidget*>(ui->durationSlider), static_cast<QWidget*>(ui->shorterLabel),
                             static_cast<QWidget*>(ui->longerLabel)})
        control->setEnabled(lengthFree);
}

void PreviewPage::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old,
                                  const Timeline::Object* current) {
    Timeline::View::timelineChanged(timeline, old, current);
    if (!timeline || timeline != previewTimeline)
        return;
    updateTotalDuration(current->trackDuration(current->trackTiming(TrackTypes::MainVideo)));
    if (compositionProvider->active && current->composition != old->composition)
        compositionProvider->setComposition(current->composition);
}

void PreviewPage::timelineRemoved(const Timeline::Object* timeline) {
    if (timeline == previewTimeline)
        previewTimeline = nullptr;
    else if (timeline == importTimeline)
        importTimeline = nullptr;
}

void PreviewPage::updateTotalDuration(long long ms) {
    ui->durationLabel->setText(ms == 0 ? QStringLiteral("--:--:--") : Format::formatFull(ms, false));
}

void PreviewPage::showEvent(QShowEvent* event) {
    compositionProvider->active = true;
    if (previewTimeline && previewTimeline->composition)
        compositionProvider->setComposition(previewTimeline->composition);
    AbstractPage::showEvent(event);
}

void PreviewPage::hideEvent(QHideEvent* event) {
    if (playback && playback->state == Playback::Object::Playing) {
        auto chain = Message::View<Playback::Object>::change(playback);
        chain->state = Playback::Object::Paused;
    }
    compositionProvider->active = false;
    compositionProvider->deactivate();
    AbstractPage::hideEvent(event);
}

void PreviewPage::durationSliderUsed() { sendSliderUsed("WU_DURATION_SLIDER_USED"); }

void PreviewPage::audioBalanceSliderUsed() { sendSliderUsed("WU_MIXER_SOUND_SLIDER_USED"); }

}  // namespace FilmMaker
