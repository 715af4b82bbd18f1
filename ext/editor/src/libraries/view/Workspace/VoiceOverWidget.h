#pragma once

#include <interface/Capture/AudioView.h>
#include <interface/Capture/CountDown.h>
#include <interface/Capture/Details/CountDownViewBase.h>
#include <interface/Capture/Messages.h>
#include <interface/Playback/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class Ui_VoiceOverWidget;

namespace Timeline {
class Object;
}

// The voice-over page: records the chosen input while the project plays.
// Start shows a three-second count-down on the player, then starts the
// player, and the recording begins with the playhead's first movement. Stop,
// the player stopping or starting, hiding the page or choosing another input
// ends the count-down or the recording. The page drives its recording object
// through the capture controller, which owns the engine and the file.
class VoiceOverWidget : public QWidget,
                        public Capture::AudioView,
                        public Playback::View,
                        public Capture::Details::CountDownViewBase,
                        public PubSub::Subscriber<Capture::AudioDeviceListNotification>,
                        public PubSub::Publisher<Capture::AudioDeviceListRequest> {
    Q_OBJECT
    Q_PROPERTY(QColor peakIdleColor READ peakIdleColor WRITE setPeakIdleColor)
    Q_PROPERTY(QColor peakActiveColor READ peakActiveColor WRITE setPeakActiveColor)
public:
    explicit VoiceOverWidget(QWidget* parent = nullptr);
    ~VoiceOverWidget() override;

    // Hands the recording object to the capture controller.
    void init();
    void setPlayback(const Playback::Object* playback);
    void setTimeline(const Timeline::Object* timeline);

    void enableControls(bool enabled);
    // Shows the text for ten seconds.
    void showMessage(const QString& text);

    QColor peakIdleColor() const;
    void setPeakIdleColor(const QColor& color);
    QColor peakActiveColor() const;
    void setPeakActiveColor(const QColor& color);

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

    void notify(const Capture::AudioDeviceListNotification& list) override;
    void audioChanged() override;
    void audioChanged(const Playback::Object* playback) override;
    void captureStarted() override;
    void captureStopped() override;
    void captureErrored() override;
    void playbackStarted(const Playback::Object* playback) override;
    void playbackStopped(const Playback::Object* playback) override;
    void positionChanged(const Playback::Object* playback) override;

private slots:
    void start();
    void stop();
    void onCountdownTimeout();
    void deviceChanged(int index);
    void setVolume(int volume);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
