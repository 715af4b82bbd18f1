#pragma once

#include "MainWindow/MainWindow.h"

#include <interface/Device/Messages.h>
#include <interface/Device/View.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QAction;

// Detaches the player into a window of its own on request and puts it back
// when that window closes, by moving the player frame's layout, so the same
// widgets travel. The free window floats above other programs only while
// this program is active, and carries the main window's actions so their
// shortcuts work in it. GUI thread only.
class MainWindow::FreeStandingPlayerWorker : public QObject,
                                             public PubSub::Subscriber<Device::FreestandingPlayerRequest>,
                                             public PubSub::Publisher<Device::FreestandingPlayerNotification>,
                                             public Device::View<Media::Video> {
    Q_OBJECT

public:
    FreeStandingPlayerWorker(MainWindow* window, QWidget* playerFrame);
    ~FreeStandingPlayerWorker() override;

    // The output whose requests reach the worker and whose full screen it
    // leaves on detaching.
    void setVideoDevice(const Device::Output<Media::Video>* output);
    void notify(const Device::FreestandingPlayerRequest& request) override;
    // A detach request while detached is ignored.
    void makeFree(bool free);
    // Closes the free window without moving the player back or notifying;
    // for the main window's own close.
    void close();

    // The actions of every widget below `object`, in child order.
    static QList<QAction*> parseActions(QObject* object);

signals:
    // The free window, or null once the player is back.
    void freestandingPlayerChanged(QPointer<QWidget> window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleAppStateChanged(Qt::ApplicationState state);
    void detach();
    void putBack();
    void publish(bool free);
    // The size the free window opens at: its last one, or one where the
    // picture can be watched.
    QSize openingSize() const;

    MainWindow* window_;
    QPointer<QWidget> free_;
    QWidget* playerFrame_;
    QRect geometry_;
    // The size the free window had when it last closed; empty before.
    QSize size_;
    const Device::Output<Media::Video>* output_ = nullptr;
};
