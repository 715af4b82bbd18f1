#include "logic/Device/FullScreenHook.h"

#include <QtGui/QWindowStateChangeEvent>
#include <QtWidgets/QWidget>

namespace Device {

FullScreenHook::FullScreenHook(QObject* executor, QObject* parent) : QObject(parent), executor(executor) {}

bool FullScreenHook::leftFullScreen(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::WindowStateChange)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
    return widget && (change->oldState() & Qt::WindowFullScreen) && !(widget->windowState() & Qt::WindowFullScreen);
}

bool FullScreenHook::eventFilter(QObject* watched, QEvent* event) {
    if (!done && executor && (event->type() == QEvent::Close || leftFullScreen(watched, event))) {
        done = true;
        QMetaObject::invokeMethod(executor, "toggleFullScreen", Qt::AutoConnection);
    }
    return false;
}

}  // namespace Device
