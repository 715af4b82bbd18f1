#pragma once

#include <widgets/Sticky/StickyMoveController.h>

namespace TileGrid {

class Style;

// Drags the tiles of a grid: the placeholder is a plain rectangle in the
// style's placeholder colour, and dragged tiles are lifted above the rest,
// the first one highest.
class MoveController : public StickyMoveController {
    Q_OBJECT

public:
    // The style is not owned and outlives the controller.
    MoveController(const Style* style, QObject* parent);

protected:
    QGraphicsItem* createPlaceholder(QGraphicsItem* parent, const QList<QGraphicsItem*>& items) const override;
    void toggleItems(const QList<QGraphicsItem*>& items, bool raise) override;
    int placeholderZValue(const StickyArea::StickyPoint& point) const override;

private:
    const Style* style_;
};

}  // namespace TileGrid
