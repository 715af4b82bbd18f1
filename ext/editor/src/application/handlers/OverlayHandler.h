#pragma once

#include <handlers/AbstractHandler.h>

#include <functional>

namespace Overlay {
class Preset;
}

// Takes an overlay preset dragged out of a collection. Only a payload that
// reads as a preset archive is taken; the preset read from it goes to the
// callback, which owns it from then on.
class OverlayHandler : public AbstractHandler {
public:
    using AddOverlay = std::function<void(Overlay::Preset*)>;

    OverlayHandler(QObject* parent, AddOverlay addOverlay);

    void handleDragEnterEvent(QDragEnterEvent* event) override;
    void handleDragMoveEvent(QDragMoveEvent* event) override;
    void handleDropEvent(QDropEvent* event) override;

private:
    AddOverlay addOverlay_;
};
