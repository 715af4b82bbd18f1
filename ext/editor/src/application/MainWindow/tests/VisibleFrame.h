#pragma once

#include <stagetools/Items/FrameItem.h>

#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>

namespace MainWindowTests {

// The frame a tool shows on the player's editing scene; null while none shows.
inline FrameItem* VisibleFrame(const QGraphicsScene& scene) {
    for (QGraphicsItem* item : scene.items())
        if (auto* frame = dynamic_cast<FrameItem*>(item); frame && frame->isVisible())
            return frame;
    return nullptr;
}

}  // namespace MainWindowTests
