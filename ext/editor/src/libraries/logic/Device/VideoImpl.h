#pragma once

#include <logic/Device/Controller.h>

#include <interface/Connection/View.h>

#include <playbackcore/IVideoRenderer.h>

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

#include <boost/intrusive_ptr.hpp>


namespace Korvel::Player {
class VideoPlaybackOpenglWindow;
}

namespace Device {

using VideoOutput = Output<Media::Video>;

// Output-to-frame links in, the window of each linked output out.
class FrameLinks : public Connection::View<VideoOutput, QFrame> {
public:
    explicit FrameLinks(Controller::VideoImpl& impl);
    void connectionAdded(const VideoOutput* output, const QFrame* frame) override;
    void connectionRemoved(const VideoOutput* output, const QFrame* frame) override;

private:
    Controller::VideoImpl& impl;
};

// Output-to-object links: the object filters the window's events and
// answers toggleFullScreen.
class ExecutorLinks : public Connection::View<VideoOutput, QObject> {
public:
    explicit ExecutorLinks(Controller::VideoImpl& impl);
    void connectionAdded(const VideoOutput* output, const QObject* executor) override;
    void connectionRemoved(const VideoOutput* output, const QObject* executor) override;

private:
    Controller::VideoImpl& impl;
};

// Publishes the link from each output to its window as a renderer.
class RendererLinks : public Connection::View<VideoOutput, Korvel::Player::IVideoRenderer> {
public:
    RendererLinks();
};

// The OpenGL window of every video output linked to a frame, embedded in
// the frame through a window container, and the full-screen window.
class Controller::VideoImpl {
public:
    explicit VideoImpl(Controller& controller);
    ~VideoImpl();

    void outputAdded(const VideoOutput* output);
    void outputRemoved(const VideoOutput* output);
    void outputChanged(const VideoOutput* output, const VideoOutput* old);

    void frameLinked(const VideoOutput* output, QFrame* frame);
    void frameUnlinked(const VideoOutput* output);
    void executorLinked(const VideoOutput* output, QObject* executor);
    void executorUnlinked(const VideoOutput* output);

    // Shows `overlay` centred over the first output's picture; null clears it.
    void setOverlayImage(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& overlay);

    Korvel::Player::VideoPlaybackOpenglWindow* window(const VideoOutput* output) const;
    QWidget* fullScreenWindow() const { return fullScreenWidget; }

private:
    void changeFullScreen(const VideoOutput* output);
    void enterFullScreen(const VideoOutput* output);
    void leaveFullScreen(const VideoOutput* output);

    Controller& controller;
    FrameLinks frameLinks;
    ExecutorLinks executorLinks;
    RendererLinks rendererLinks;
    QMap<const VideoOutput*, QPointer<Korvel::Player::VideoPlaybackOpenglWindow>> windows;
    QMap<const VideoOutput*, QPointer<QWidget>> containers;
    QMap<const VideoOutput*, QPointer<QObject>> executors;
    QMap<const VideoOutput*, QPointer<QFrame>> frames;
    QPointer<QWidget> fullScreenWidget;
    QPointer<QObject> fullScreenHook;
};

}  // namespace Device
