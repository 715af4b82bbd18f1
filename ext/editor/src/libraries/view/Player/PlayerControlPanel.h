#pragma once

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <memory>

class CompositionProvider;

namespace Composition {
class Object;
}

namespace Device {
template <class M>
class Output;
}

namespace Media {
class Video;
}

namespace Playback {
class Object;
}

// The player's transport bar: play and pause, frame and half-second steps,
// the position slider, the time display, full screen and the detach
// button. It plays the composition it is given through the one playback
// object it keeps for its whole life, shown on the player view's video
// output and on an audio output of its own, and takes the compositions of
// the composition providers announced to it. GUI thread only.
class PlayerControlPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor timerIdleColor READ timerIdleColor WRITE setTimerIdleColor)
    Q_PROPERTY(QColor timerActiveColor READ timerActiveColor WRITE setTimerActiveColor)
    // The play button's pictures while paused and while playing; the
    // style's own until a style sheet sets them.
    Q_PROPERTY(QIcon playIcon READ playIcon WRITE setPlayIcon)
    Q_PROPERTY(QIcon pauseIcon READ pauseIcon WRITE setPauseIcon)

public:
    class FreestandingController;
    class PlaybackBounder;

    // A step of stepForward and stepBackward, in milliseconds.
    static constexpr long long STEP_MS = 500;

    explicit PlayerControlPanel(QWidget* parent = nullptr);
    ~PlayerControlPanel() override;

    // Plays `composition` (not owned) from now on; none leaves the player
    // empty. Emits newCompositionSet when it changes.
    void setComposition(const Composition::Object* composition);
    const Composition::Object* composition() const;
    // The video output that shows the playback (the player view's); none
    // shows it nowhere.
    void setVideoDevice(const Device::Output<Media::Video>* output);
    // The panel's playback, which plays the composition shown; null while
    // no playback controller holds it.
    const Playback::Object* playback() const;

    QColor timerIdleColor() const;
    void setTimerIdleColor(const QColor& color);
    QColor timerActiveColor() const;
    void setTimerActiveColor(const QColor& color);
    QIcon playIcon() const;
    void setPlayIcon(const QIcon& icon);
    QIcon pauseIcon() const;
    void setPauseIcon(const QIcon& icon);

public slots:
    // Plays, from the composition's start when restarting.
    void start(bool restart = false);
    // Pauses a playing playback; nothing otherwise.
    void stop();
    void togglePlaying();
    // One frame forward or back, pausing.
    void nextFrame();
    void prevFrame();
    // Half a second forward or back, within the composition.
    void stepForward();
    void stepBackward();
    void toggleFullScreen();
    void exitFullScreen();
    // The composition provider whose composition is to be shown, and the
    // return to the default provider.
    void useProvider(const CompositionProvider* provider);
    void useDefaultProvider();

signals:
    void newCompositionSet(const Composition::Object* composition);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
