#include "PlayerControlPanel.h"

#include "FreestandingController.h"
#include "PlaybackBounder.h"

#include <widgets/KSlider.h>
#include <widgets/PreviewProviders/PlayerProviderList.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/RangeView.h>
#include <interface/Composition/Range.h>
#include <interface/Device/Output.h>
#include <interface/Device/View.h>
#include <interface/Playback/Messages.h>
#include <interface/Playback/View.h>

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTime>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

using VideoOutput = Device::Output<Media::Video>;
using AudioOutput = Device::Output<Media::Audio>;

QString timeText(long long ms) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::max(ms, 0LL) % 86400000LL))
        .toString(QStringLiteral("hh:mm:ss.zzz"));
}

}  // namespace

// The panel's models: its playback, which the playback controller holds and
// which plays the composition shown, the range that bounds the slider, the
// video output it shows the playback on (the player view's) and the audio
// output it owns.
class PlayerControlPanel::Impl : public Playback::View,
                                 public Device::View<Media::Video>,
                                 public Device::View<Media::Audio>,
                                 public Composition::RangeView {
public:
    explicit Impl(PlayerControlPanel& panel);
    ~Impl() override;

    void setComposition(const Composition::Object* composition);
    void setVideoDevice(const VideoOutput* output);
    // The playback while the playback controller has it.
    const Playback::Object* playback() const;
    void setState(Playback::Object::State state);
    // Moves the playhead as a user would, within the composition.
    void seek(long long position);
    long long position() const;
    void setFullScreen(bool on);
    void retranslate();
    void updateTime();
    void updateRange();
    void updateState();

    void positionChanged(const Playback::Object* playback) override;
    void stateChanged(const Playback::Object* playback) override;
    void rangeChanged(const Composition::Range* range) override;
    using Composition::RangeView::rangeChanged;

    PlayerControlPanel& panel;
    PlayerProviderList providers;
    QToolButton* backward;
    QToolButton* previous;
    QToolButton* play;
    QToolButton* next;
    QToolButton* forward;
    KSlider* slider;
    QLabel* time;
    QToolButton* fullScreen;
    QToolButton* detach;
    FreestandingController* freestanding;
    // The panel's own text colour until a style sheet sets one.
    QColor idleColor;
    QColor activeColor{232, 110, 89};
    QIcon playIcon;
    QIcon pauseIcon;

    const Composition::Object* composition = nullptr;
    // Held by the playback controller from the panel's construction to its
    // destruction; it plays the composition shown.
    Playback::Object ownPlayback;
    AudioOutput audio;
    const VideoOutput* video = nullptr;
    // Set while the slider follows the playhead, so that it seeks nothing.
    bool following = false;
    // While the playback controller holds the playback.
    std::unique_ptr<PlaybackBounder> bounder;

    void showPlayback(const Playback::Object* playback);
};

namespace {

// A button of the bar with the style's own picture, which a style sheet may replace.
QToolButton* transportButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, QLayout* layout) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(picture));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    return button;
}

}  // namespace

PlayerControlPanel::Impl::Impl(PlayerControlPanel& panel) : PubSub::Agent("PlayerControlPanel"), panel(panel) {
    idleColor = panel.palette().color(QPalette::WindowText);
    playIcon = panel.style()->standardIcon(QStyle::SP_MediaPlay);
    pauseIcon = panel.style()->standardIcon(QStyle::SP_MediaPause);
    // Lets a style sheet give the bar its background.
    panel.setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(4, 2, 4, 2);
    backward = transportButton(&panel, "backwardButton", QStyle::SP_MediaSeekBackward, layout);
    previous = transportButton(&panel, "prevFrameButton", QStyle::SP_MediaSkipBackward, layout);
    play = transportButton(&panel, "playButton", QStyle::SP_MediaPlay, layout);
    play->setCheckable(true);
    next = transportButton(&panel, "nextFrameButton", QStyle::SP_MediaSkipForward, layout);
    forward = transportButton(&panel, "forwardButton", QStyle::SP_MediaSeekForward, layout);
    slider = new KSlider(&panel);
    slider->setObjectName(QStringLiteral("positionSlider"));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 0);
    layout->addWidget(slider, 1);
    time = new QLabel(timeText(0), &panel);
    time->setObjectName(QStringLiteral("timeDisplay"));
    layout->addWidget(time);
    fullScreen = transportButton(&panel, "fullScreenButton", QStyle::SP_TitleBarMaxButton, layout);
    detach = transportButton(&panel, "freestandingButton", QStyle::SP_TitleBarNormalButton, layout);
    detach->setCheckable(true);
    freestanding = new FreestandingController(detach, &panel);

    QObject::connect(backward, &QToolButton::clicked, &panel, &PlayerControlPanel::stepBackward);
    QObject::connect(previous, &QToolButton::clicked, &panel, &PlayerControlPanel::prevFrame);
    QObject::connect(play, &QToolButton::clicked, &panel, &PlayerControlPanel::togglePlaying);
    QObject::connect(next, &QToolButton::clicked, &panel, &PlayerControlPanel::nextFrame);
    QObject::connect(forward, &QToolButton::clicked, &panel, &PlayerControlPanel::stepForward);
    QObject::connect(fullScreen, &QToolButton::clicked, &panel, &PlayerControlPanel::toggleFullScreen);
    QObject::connect(slider, &KSlider::valueChanged, &panel, [this](int value) {
        if (!following)
            seek(value);
    });
    QObject::connect(&providers, &PlayerProviderList::compositionChanged, &panel,
                     &PlayerControlPanel::setComposition);
    QObject::connect(&providers, &PlayerProviderList::startRequested, &panel, &PlayerControlPanel::start);

    audio.volume = 1.0;
    Device::View<Media::Audio>::doAdd(&audio, true);
    Playback::Details::ObjectViewBase::doAdd(&ownPlayback, false);
    if (playback())
        bounder = std::make_unique<PlaybackBounder>(playback());
    showPlayback(playback());
    retranslate();
    updateRange();
    updateState();
}

PlayerControlPanel::Impl::~Impl() {
    QObject::disconnect(&providers, nullptr, &panel, nullptr);
    setComposition(nullptr);
    setVideoDevice(nullptr);
    showPlayback(nullptr);
    bounder.reset();
    Device::View<Media::Audio>::doRemove(&audio);
    if (playbackIsObserved(&ownPlayback))
        Playback::Details::ObjectViewBase::doRemove(&ownPlayback);
}

const Playback::Object* PlayerControlPanel::Impl::playback() const {
    return playbackIsObserved(&ownPlayback) ? &ownPlayback : nullptr;
}

void PlayerControlPanel::Impl::setComposition(const Composition::Object* shown) {
    if (shown == composition)
        return;
    if (composition && composition->range && rangeIsObserved(composition->range))
        rangeForget(composition->range);
    composition = shown;
    if (const Playback::Object* current = playback()) {
        auto chain = Playback::Details::ObjectViewBase::change(current);
        chain->video = composition ? composition->video : nullptr;
        chain->audio = composition ? composition->audio : nullptr;
        chain->position = composition ? composition->marker : nullptr;
        chain->state = Playback::Object::Paused;
    }
    if (composition && composition->range)
        rangeObserve(composition->range);
    updateRange();
    updateState();
}

void PlayerControlPanel::Impl::showPlayback(const Playback::Object* shown) {
    if (audio.playback != shown)
        Device::View<Media::Audio>::change(&audio)->playback = shown;
    if (video && Device::View<Media::Video>::outputIsObserved(video) && video->playback != shown)
        Device::View<Media::Video>::change(video)->playback = shown;
}

void PlayerControlPanel::Impl::setVideoDevice(const VideoOutput* output) {
    if (output == video)
        return;
    if (video && Device::View<Media::Video>::outputIsObserved(video)) {
        if (video->playback && video->playback == playback())
            Device::View<Media::Video>::change(video)->playback = nullptr;
        Device::View<Media::Video>::outputForget(video);
    }
    video = output;
    freestanding->setVideoDevice(output);
    if (!video)
        return;
    Device::View<Media::Video>::outputObserve(video);
    showPlayback(playback());
}

void PlayerControlPanel::Impl::setState(Playback::Object::State state) {
    const Playback::Object* current = playback();
    if (current && current->position && current->state != state)
        Playback::Details::ObjectViewBase::change(current)->state = state;
}

long long PlayerControlPanel::Impl::position() const {
    const Playback::Object* current = playback();
    return current && current->position ? current->position->position : 0;
}

void PlayerControlPanel::Impl::seek(long long wanted) {
    const Playback::Object* current = playback();
    if (!current || !current->position || !markerIsObserved(current->position))
        return;
    if (composition && composition->range)
        wanted = std::clamp(wanted, composition->range->from, std::max(composition->range->from, composition->range->to));
    if (wanted == current->position->position)
        return;
    auto chain = Composition::Details::MarkerViewBase::change(current->position);
    chain->position = wanted;
    chain->user = true;
}

void PlayerControlPanel::Impl::setFullScreen(bool on) {
    if (video && Device::View<Media::Video>::outputIsObserved(video) && video->fullScreen != on)
        Device::View<Media::Video>::change(video)->fullScreen = on;
}

void PlayerControlPanel::Impl::retranslate() {
    backward->setToolTip(PlayerControlPanel::tr("Half a second back"));
    previous->setToolTip(PlayerControlPanel::tr("Previous frame"));
    play->setToolTip(play->isChecked() ? PlayerControlPanel::tr("Pause") : PlayerControlPanel::tr("Play"));
    next->setToolTip(PlayerControlPanel::tr("Next frame"));
    forward->setToolTip(PlayerControlPanel::tr("Half a second forward"));
    fullScreen->setToolTip(PlayerControlPanel::tr("Full screen"));
    freestanding->retranslate();
}

void PlayerControlPanel::Impl::updateTime() {
    // Without a composition (the empty one shown while the export dialog
    // runs) the last picture stays on the screen, and its time with it.
    if (!composition)
        return;
    const long long from = composition->range ? composition->range->from : 0;
    time->setText(timeText(position() - from));
    following = true;
    slider->setValue(static_cast<int>(position()));
    following = false;
}

void PlayerControlPanel::Impl::updateRange() {
    if (!composition)
        return;
    const Composition::Range* range = composition->range;
    following = true;
    slider->setRange(range ? static_cast<int>(range->from) : 0, range ? static_cast<int>(range->to) : 0);
    following = false;
    updateTime();
}

void PlayerControlPanel::Impl::updateState() {
    const Playback::Object* current = playback();
    const bool playing = current && current->state == Playback::Object::Playing;
    {
        const QSignalBlocker blocker(play);
        play->setChecked(playing);
    }
    play->setIcon(playing ? pauseIcon : playIcon);
    for (QWidget* control : {static_cast<QWidget*>(backward), static_cast<QWidget*>(previous),
                             static_cast<QWidget*>(play), static_cast<QWidget*>(next),
                             static_cast<QWidget*>(forward), static_cast<QWidget*>(slider)})
        control->setEnabled(current && current->position);
    QPalette palette = time->palette();
    palette.setColor(QPalette::WindowText, playing ? activeColor : idleColor);
    time->setPalette(palette);
    retranslate();
}

void PlayerControlPanel::Impl::positionChanged(const Playback::Object* changed) {
    if (changed == playback())
        updateTime();
}

void PlayerControlPanel::Impl::stateChanged(const Playback::Object* changed) {
    if (changed == playback())
        updateState();
}

void PlayerControlPanel::Impl::rangeChanged(const Composition::Range* range) {
    if (composition && range == composition->range)
        updateRange();
}

PlayerControlPanel::PlayerControlPanel(QWidget* parent) : QWidget(parent), impl(std::make_unique<Impl>(*this)) {}

PlayerControlPanel::~PlayerControlPanel() = default;

void PlayerControlPanel::setComposition(const Composition::Object* composition) {
    if (composition == impl->composition)
        return;
    impl->setComposition(composition);
    emit newCompositionSet(composition);
}

const Composition::Object* PlayerControlPanel::composition() const { return impl->composition; }

void PlayerControlPanel::setVideoDevice(const Device::Output<Media::Video>* output) { impl->setVideoDevice(output); }

const Playback::Object* PlayerControlPanel::playback() const { return impl->playback(); }

QColor PlayerControlPanel::timerIdleColor() const { return impl->idleColor; }

void PlayerControlPanel::setTimerIdleColor(const QColor& color) {
    impl->idleColor = color;
    impl->updateState();
}

QColor PlayerControlPanel::timerActiveColor() const { return impl->activeColor; }

void PlayerControlPanel::setTimerActiveColor(const QColor& color) {
    impl->activeColor = color;
    impl->updateState();
}

QIcon PlayerControlPanel::playIcon() const { return impl->playIcon; }

void PlayerControlPanel::setPlayIcon(const QIcon& icon) {
    impl->playIcon = icon;
    impl->updateState();
}

QIcon PlayerControlPanel::pauseIcon() const { return impl->pauseIcon; }

void PlayerControlPanel::setPauseIcon(const QIcon& icon) {
    impl->pauseIcon = icon;
    impl->updateState();
}

void PlayerControlPanel::start(bool restart) {
    if (restart && impl->composition && impl->composition->range)
        impl->seek(impl->composition->range->from);
    impl->setState(Playback::Object::Playing);
}

void PlayerControlPanel::stop() {
    const Playback::Object* current = impl->playback();
    if (current && current->state == Playback::Object::Playing)
        impl->setState(Playback::Object::Paused);
}

void PlayerControlPanel::togglePlaying() {
    const Playback::Object* current = impl->playback();
    if (current && current->state == Playback::Object::Playing)
        stop();
    else
        start(false);
}

void PlayerControlPanel::nextFrame() {
    if (const Playback::Object* current = impl->playback())
        PubSub::publish(Playback::FrameSeekRequest(current, 1));
}

void PlayerControlPanel::prevFrame() {
    if (const Playback::Object* current = impl->playback())
        PubSub::publish(Playback::FrameSeekRequest(current, -1));
}

void PlayerControlPanel::stepForward() { impl->seek(impl->position() + STEP_MS); }

void PlayerControlPanel::stepBackward() { impl->seek(impl->position() - STEP_MS); }

void PlayerControlPanel::toggleFullScreen() {
    if (impl->video)
        impl->setFullScreen(!impl->video->fullScreen);
}

void PlayerControlPanel::exitFullScreen() { impl->setFullScreen(false); }

void PlayerControlPanel::useProvider(const CompositionProvider* provider) { impl->providers.useProvider(provider); }

void PlayerControlPanel::useDefaultProvider() { impl->providers.useDefaultProvider(); }

void PlayerControlPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        impl->retranslate();
    QWidget::changeEvent(event);
}
