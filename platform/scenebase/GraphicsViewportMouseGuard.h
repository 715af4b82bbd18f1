#pragma once

#include <QtCore/QObject>

// The event filter that a graphics view installs on its viewport to watch
// the mouse events that reach it. It lets every event pass on unchanged.
class GraphicsViewportMouseGuard : public QObject {
public:
    explicit GraphicsViewportMouseGuard(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
