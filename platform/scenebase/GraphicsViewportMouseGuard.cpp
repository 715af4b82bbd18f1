#include "scenebase/GraphicsViewportMouseGuard.h"

GraphicsViewportMouseGuard::GraphicsViewportMouseGuard(QObject* parent) : QObject(parent) {}

bool GraphicsViewportMouseGuard::eventFilter(QObject* watched, QEvent* event) {
    return QObject::eventFilter(watched, event);
}
