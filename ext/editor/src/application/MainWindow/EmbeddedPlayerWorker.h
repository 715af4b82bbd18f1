#pragma once

#include "MainWindow/MainWindow.h"

#include <interface/Device/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

// Lends the player, or only its video view, to another dialog: on request
// it moves the layout holding it into a container that the requester puts
// into its own layout, and moves it back on release. Lent from the main
// window, the pane keeps its place with a still of what it showed; a free
// window hides. A request while lent and a release while nothing is lent
// are ignored. GUI thread only.
class MainWindow::EmbeddedPlayerWorker
    : public QObject,
      public PubSub::Subscriber<Device::EmbeddedPlayerRequest, Device::ReleaseEmbeddedPlayerRequest>,
      public PubSub::Publisher<Device::EmbeddedPlayerNotification> {
    Q_OBJECT

public:
    EmbeddedPlayerWorker(MainWindow* window, QWidget* playerFrame);
    ~EmbeddedPlayerWorker() override;

    // The output whose requests reach the worker.
    void setVideoDevice(const Device::Output<Media::Video>* output);
    void notify(const Device::EmbeddedPlayerRequest& request) override;
    void notify(const Device::ReleaseEmbeddedPlayerRequest& request) override;
    void makeEmbedded(QWidget* parent, Device::EmbeddedPlayerRequest::PlayerPart part);

public slots:
    // The free window the player stands in, or null.
    void freestandingPlayerChanged(QPointer<QWidget> window);

private:
    void release();

    MainWindow* window_;
    const Device::Output<Media::Video>* output_ = nullptr;
    QPointer<QWidget> container_;
    QPointer<QWidget> playerFrame_;
    // The free window may close while the player is lent.
    QPointer<QWidget> source_;
    QPointer<QWidget> host_;
    bool fullscreenEnabled_ = true;
    // Taken before the host hides: the window system may drop it on hiding.
    bool hostMaximized_ = false;
    QPointer<QWidget> free_;
    // Stands in the lent part's place in the main window.
    QPointer<QWidget> still_;
};
