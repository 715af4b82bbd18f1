#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Device {

// Watches the full-screen window: the first time the window system closes
// it, asks the executor to leave full screen
// through its toggleFullScreen method. Acts once.
class FullScreenHook : public QObject {
public:
    FullScreenHook(QObject* executor, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> executor;
    bool done = false;
};

}  // namespace Device
