#pragma once

#include <QtWidgets/QGraphicsObject>

namespace TileGrid {

// A picture button on a tile: takes the left mouse button only and clicks
// when released over itself. Subclasses size and paint it.
class Button : public QGraphicsObject {
    Q_OBJECT

public:
    explicit Button(QGraphicsItem* parent);

    bool isPressed() const { return pressed_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace TileGrid
