#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QWidget>

// Synthetic input delivered straight to one widget, independent of the
// window system's pointer and focus.
namespace WidgetInput {

inline void mouse(QWidget* widget, QEvent::Type type, QPoint pos,
                  Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    mouse(widget, QEvent::MouseButtonPress, pos, button);
}

inline void move(QWidget* widget, QPoint pos) {
    mouse(widget, QEvent::MouseMove, pos);
}

inline void release(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    mouse(widget, QEvent::MouseButtonRelease, pos, button);
}

// A hover move with no button held.
inline void hover(QWidget* widget, QPoint pos) {
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// One wheel turn; returns whether the widget accepted it.
inline bool wheel(QWidget* widget, int angleDelta, QPoint pixelDelta = QPoint()) {
    const QPoint pos = widget->rect().center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), pixelDelta, QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

}  // namespace WidgetInput
