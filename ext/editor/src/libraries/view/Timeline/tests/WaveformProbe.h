#pragma once

// Reads the waveform bars of an audio clip item off the screen.

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/TimelineScene.h"

#include <QtGui/QImage>
#include <QtWidgets/QGraphicsView>

#include <vector>

namespace TimelineViewTests {

// The viewport rectangle of the visible painted part of the item, scrolled
// into view first.
inline QRect shownPaintedRect(QGraphicsView& view, TimelineScene& scene, TimelineScene::ClipItem* item) {
    view.ensureVisible(item, 0, 0);
    const QRectF painted = item->paintedRect() & scene.visibleArea(item);
    return view.mapFromScene(item->mapToScene(painted)).boundingRect();
}

// Heights of the waveform bars over the columns of the item's painted part,
// up to their highest pixel of the colour: the name may cross a bar.
inline std::vector<int> barHeights(QGraphicsView& view, TimelineScene& scene, TimelineScene::ClipItem* item,
                                   const QColor& colour) {
    const QRect area = shownPaintedRect(view, scene, item);
    const QImage shown = view.viewport()->grab().toImage();
    std::vector<int> heights;
    for (int x = area.left() + 1; x < area.right() - 1; ++x) {
        int top = area.bottom();
        for (int y = area.top(); y < area.bottom(); ++y)
            if (QColor(shown.pixel(x, y)) == colour) {
                top = y;
                break;
            }
        heights.push_back(area.bottom() - top);
    }
    return heights;
}

}  // namespace TimelineViewTests
