#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Device {

// Watches the full-screen window: the first time the window system closes
// it or takes it out of full screen (a restore or resize of its own), asks
// the executor to leave full screen through its toggleFullScreen method.
// Acts once.
class FullScreenHook : public QObject {
public:
    FullScreenHook(QObject* executor, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool leftFullScreen(QObject* watched, QEvent* event);

    QPointer<QObject> executor;
    bool done = false;
};

}  // namespace Device
