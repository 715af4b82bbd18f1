#include "logic/Device/FullScreenHook.h"

#include <QtCore/QEvent>

namespace Device {

FullScreenHook::FullScreenHook(QObject* executor, QObject* parent) : QObject(parent), executor(executor) {}

bool FullScreenHook::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Close && !done && executor) {
        done = true;
        QMetaObject::invokeMethod(executor, "toggleFullScreen", Qt::AutoConnection);
    }
    return false;
}

}  // namespace Device
