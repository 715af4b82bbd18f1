#include "VoiceOverWidget.h"

#include "VoiceOverWidgetForm.h"

#include <widgets/QLedMatrix.h>

#include <interface/Composition/Marker.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <util/ScopedFlagInvert.h>

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <typeinfo>

namespace {

constexpr int COUNTDOWN_SECONDS = 3;
constexpr int COUNTDOWN_TICK_MS = 1000;
constexpr int MESSAGE_MS = 10000;

std::string uidAt(const QComboBox* box, int index) {
    return index < 0 ? std::string() : box->itemData(index).toString().toUtf8().toStdString();
}

}  // namespace

struct VoiceOverWidget::Impl {
    Ui_VoiceOverWidget ui;
    QTimer countdownTimer;
    QTimer messageTimer;
    int countdownRemaining = 0;
    Capture::Audio recording;
    Capture::CountDown countDown;
    // The count-down has ended; the recording starts at the playhead's next
    // movement.
    bool recordPending = false;
    // The page starts the player itself, which is no reason to stop.
    bool startingPlayback = false;
    const Timeline::Object* timeline = nullptr;
    const Playback::Object* playback = nullptr;
    QColor peakIdleColor;
    QColor peakActiveColor;
};

VoiceOverWidget::VoiceOverWidget(QWidget* parent)
    : PubSub::Agent("VoiceOverWidget"), QWidget(parent), impl_(std::make_unique<Impl>()) {
    Ui_VoiceOverWidget& ui = impl_->ui;
    ui.setupUi(this);
    connect(ui.startButton, &QToolButton::clicked, this, &VoiceOverWidget::start);
    connect(ui.stopButton, &QToolButton::clicked, this, &VoiceOverWidget::stop);
    connect(ui.devicesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VoiceOverWidget::deviceChanged);
    connect(ui.volumeSlider, &QSlider::valueChanged, this, &VoiceOverWidget::setVolume);
    ui.errorLabel->hide();
    impl_->messageTimer.setSingleShot(true);
    connect(ui.volumeSlider, &QSlider::valueChanged, ui.volumeSlider,
            [slider = ui.volumeSlider](int value) { slider->setToolTip(QStringLiteral("%1%").arg(value)); });
    subscribeAll(typeid(Capture::Audio).name());
    publish(Capture::AudioDeviceListRequest());
    connect(&impl_->countdownTimer, &QTimer::timeout, this, &VoiceOverWidget::onCountdownTimeout);
    connect(&impl_->messageTimer, &QTimer::timeout, ui.errorLabel, &QLabel::hide);
}

VoiceOverWidget::~VoiceOverWidget() {
    impl_->countdownTimer.stop();
    if (countDownIsOwned(&impl_->countDown))
        Message::View<Capture::CountDown>::doRemove(&impl_->countDown);
    if (audioIsObserved(&impl_->recording))
        Message::View<Capture::Audio>::doRemove(&impl_->recording);
}

void VoiceOverWidget::init() {
    impl_->recording.deviceId = uidAt(impl_->ui.devicesComboBox, impl_->ui.devicesComboBox->currentIndex());
    Message::View<Capture::Audio>::doAdd(&impl_->recording, false);
}

void VoiceOverWidget::setPlayback(const Playback::Object* playback) {
    if (impl_->playback && playbackIsObserved(impl_->playback))
        playbackForget(impl_->playback);
    impl_->playback = playback;
    if (playback)
        playbackObserve(playback);
}

void VoiceOverWidget::setTimeline(const Timeline::Object* timeline) { impl_->timeline = timeline; }

void VoiceOverWidget::enableControls(bool enabled) {
    impl_->ui.devicesComboBox->setEnabled(enabled);
    impl_->ui.audioQualityComboBox->setEnabled(enabled);
}

void VoiceOverWidget::showMessage(const QString& text) {
    impl_->ui.errorLabel->setText(text);
    impl_->ui.errorLabel->show();
    impl_->messageTimer.start(MESSAGE_MS);
}

QColor VoiceOverWidget::peakIdleColor() const { return impl_->peakIdleColor; }
void VoiceOverWidget::setPeakIdleColor(const QColor& color) { impl_->peakIdleColor = color; }
QColor VoiceOverWidget::peakActiveColor() const { return impl_->peakActiveColor; }
void VoiceOverWidget::setPeakActiveColor(const QColor& color) { impl_->peakActiveColor = color; }

void VoiceOverWidget::hideEvent(QHideEvent* event) {
    stop();
    QWidget::hideEvent(event);
}

void VoiceOverWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        const int quality = impl_->ui.audioQualityComboBox->currentIndex();
        impl_->ui.retranslateUi(this);
        impl_->ui.audioQualityComboBox->setCurrentIndex(quality);
    }
    QWidget::changeEvent(event);
}

void VoiceOverWidget::notify(const Capture::AudioDeviceListNotification& list) {
    stop();
    QComboBox* box = impl_->ui.devicesComboBox;
    box->hidePopup();
    const std::string previousUid = uidAt(box, box->currentIndex());
    const QString previousText = box->currentText();
    box->clear();
    int kept = 0;
    for (const std::string& uid : list.order) {
        const auto name = list.devices.find(uid);
        box->addItem(QString::fromStdString(name != list.devices.end() ? name->second : uid),
                     QString::fromStdString(uid));
        if (uid == previousUid)
            kept = box->count() - 1;
    }
    if (box->count() > 0)
        box->setCurrentIndex(kept);
    if (uidAt(box, box->currentIndex()) != previousUid && !previousUid.empty())
        showMessage(tr("Device %1 has been disconnected").arg(previousText));
    impl_->ui.volumeSlider->setEnabled(box->count() > 0);
}

void VoiceOverWidget::start() {
    Impl& d = *impl_;
    if (!audioIsObserved(&d.recording))
        return;
    Message::View<Capture::Audio>::change(&d.recording)->state = Capture::Audio::Idle;
    if (d.playback && playbackIsObserved(d.playback) && d.playback->state == Playback::Object::Playing)
        Message::View<Playback::Object>::change(d.playback)->state = Playback::Object::Paused;
    d.ui.stackedWidget->setCurrentIndex(1);
    d.countdownRemaining = COUNTDOWN_SECONDS;
    d.countDown.value = COUNTDOWN_SECONDS;
    Message::View<Capture::CountDown>::doAdd(&d.countDown, true);
    d.countdownTimer.start(COUNTDOWN_TICK_MS);
    enableControls(false);
    Message::View<Capture::Audio>::change(&d.recording)->state = Capture::Audio::Preparing;

    if (!d.timeline || !d.playback || !playbackIsObserved(d.playback) || !d.playback->position)
        return;
    const long long end = d.timeline->trackDuration(d.timeline->trackTiming(TrackTypes::MainVideo));
    if (d.playback->position->position > end) {
        auto chain = Message::View<Composition::Marker>::change(d.playback->position);
        chain->position = end;
        chain->user = true;
    }
}

void VoiceOverWidget::onCountdownTimeout() {
    Impl& d = *impl_;
    const int previous = d.countdownRemaining--;
    if (previous >= 2) {
        Message::View<Capture::CountDown>::change(&d.countDown)->value = d.countdownRemaining;
        return;
    }
    d.countdownTimer.stop();
    d.recordPending = true;
    if (d.playback && playbackIsObserved(d.playback) && (d.playback->video || d.playback->audio)) {
        Korvel::Util::ScopedFlagInvert starting(d.startingPlayback);
        Message::View<Playback::Object>::change(d.playback)->state = Playback::Object::Playing;
    }
}

void VoiceOverWidget::positionChanged(const Playback::Object*) {
    Impl& d = *impl_;
    if (!d.recordPending || !audioIsObserved(&d.recording))
        return;
    d.recordPending = false;
    {
        auto chain = Message::View<Capture::Audio>::change(&d.recording);
        // The items of the quality box are the recording qualities in order.
        chain->quality = std::max(0, d.ui.audioQualityComboBox->currentIndex());
        chain->state = Capture::Audio::Recording;
    }
    if (countDownIsOwned(&d.countDown))
        Message::View<Capture::CountDown>::doRemove(&d.countDown);
}

void VoiceOverWidget::stop() {
    Impl& d = *impl_;
    if (!audioIsObserved(&d.recording))
        return;
    // A count-down, or a recording that waits for the playhead, is called
    // off: nothing is recorded after a stop.
    const bool counting = d.countdownTimer.isActive();
    const bool pending = d.recordPending;
    if (counting || pending) {
        d.countdownTimer.stop();
        d.recordPending = false;
        if (countDownIsOwned(&d.countDown))
            Message::View<Capture::CountDown>::doRemove(&d.countDown);
        d.ui.stackedWidget->setCurrentIndex(0);
        enableControls(true);
        Message::View<Capture::Audio>::change(&d.recording)->state = Capture::Audio::Idle;
        if (pending && d.playback && playbackIsObserved(d.playback) &&
            d.playback->state == Playback::Object::Playing)
            Message::View<Playback::Object>::change(d.playback)->state = Playback::Object::Paused;
    }
    if (d.recording.state == Capture::Audio::Recording)
        Message::View<Capture::Audio>::change(&d.recording)->state = Capture::Audio::Idle;
}

void VoiceOverWidget::captureStarted() { impl_->ui.errorLabel->hide(); }

void VoiceOverWidget::captureStopped() {
    Impl& d = *impl_;
    if (d.playback && playbackIsObserved(d.playback) && d.playback->state == Playback::Object::Playing)
        Message::View<Playback::Object>::change(d.playback)->state = Playback::Object::Paused;
    d.countdownTimer.stop();
    d.ui.stackedWidget->setCurrentIndex(0);
    if (countDownIsOwned(&d.countDown))
        Message::View<Capture::CountDown>::doRemove(&d.countDown);
    enableControls(true);
}

void VoiceOverWidget::captureErrored() {
    captureStopped();
    const Types::String* error = impl_->recording.errorString;
    showMessage(error ? QString(*error) : QString());
}

void VoiceOverWidget::playbackStarted(const Playback::Object*) {
    if (!impl_->startingPlayback)
        stop();
}

void VoiceOverWidget::playbackStopped(const Playback::Object*) { stop(); }

void VoiceOverWidget::audioChanged(const Playback::Object*) { audioChanged(); }

void VoiceOverWidget::audioChanged() {
    Impl& d = *impl_;
    if (!audioIsObserved(&d.recording))
        return;
    if (d.recording.volume != d.ui.volumeSlider->value())
        d.ui.volumeSlider->setValue(d.recording.volume);
    QLedMatrix* meter = d.ui.peakValue;
    const int rows = meter->rowCount();
    meter->clear();
    const int columns = meter->columnCount();
    const int lit = static_cast<int>(d.recording.peakValue * rows + 0.5);
    const int threshold = rows - lit;
    QVector<unsigned int> column(rows);
    for (int row = 0; row < rows; ++row)
        column[row] = (row < threshold ? d.peakIdleColor : d.peakActiveColor).rgba();
    meter->setColorMap(QVector<QVector<unsigned int>>(columns, column));
}

void VoiceOverWidget::deviceChanged(int index) {
    Impl& d = *impl_;
    if (!audioIsObserved(&d.recording))
        return;
    if (d.recording.state == Capture::Audio::Recording)
        stop();
    Message::View<Capture::Audio>::change(&d.recording)->deviceId = uidAt(d.ui.devicesComboBox, index);
}

void VoiceOverWidget::setVolume(int volume) {
    Impl& d = *impl_;
    if (!audioIsObserved(&d.recording) || volume == d.recording.volume)
        return;
    Message::View<Capture::Audio>::change(&d.recording)->volume = volume;
}
