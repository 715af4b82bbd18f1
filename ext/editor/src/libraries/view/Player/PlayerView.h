#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class DragAndDropHandler;
class PlayerSceneView;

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

// The player's picture: a video output of its own whose OpenGL window the
// device controller puts into the view's frame "playerContainer", and the
// editing scene shown over the paused picture while editors use it. It
// receives the window's events, leaves and enters full screen on request,
// and hands drops on the picture to the drag-and-drop handler. GUI thread
// only.
class PlayerView : public QWidget {
    Q_OBJECT

public:
    explicit PlayerView(QWidget* parent = nullptr);
    ~PlayerView() override;

    // The video output the view shows.
    const Device::Output<Media::Video>* videoDevice() const;
    // The playback shown; the scene is shown only while it is paused.
    void setPlayback(const Playback::Object* playback);
    void setDragAndDropHandler(DragAndDropHandler* handler);
    PlayerSceneView* sceneView() const;

    // Whether full screen is allowed; forbidding it leaves full screen.
    void setFullscreenEnabled(bool enabled);
    bool isFullscreenEnabled() const;

    // Flips the output's full screen (entering it only while allowed).
    Q_INVOKABLE void toggleFullScreen();

signals:
    void fullscreenChanged(bool fullScreen);
    void mouseDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
