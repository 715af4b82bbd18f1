#include "view/Wizards/TileGrid/View.h"

#include <scenebase/GraphicsViewportMouseGuard.h>

namespace TileGrid {

View::View(QWidget* parent) : QGraphicsView(parent) {
    viewport()->installEventFilter(new GraphicsViewportMouseGuard(this));
}

View::~View() = default;

void View::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    emit sizeChanged();
}

}  // namespace TileGrid
