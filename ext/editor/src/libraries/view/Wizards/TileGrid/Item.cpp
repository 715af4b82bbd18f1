#include "view/Wizards/TileGrid/Item.h"

namespace TileGrid {

Item::Item(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptHoverEvents(true);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges);
}

void Item::setName(const QString& name) {
    name_ = name;
    setToolTip(name);
    update();
}

void Item::setPreviewPicture(const QPixmap& picture) {
    preview_ = picture;
    update();
}

void Item::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    QGraphicsObject::hoverEnterEvent(event);
    hovered_ = true;
    updateButtons();
    update();
}

void Item::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    QGraphicsObject::hoverLeaveEvent(event);
    hovered_ = false;
    updateButtons();
    update();
}

QVariant Item::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSelectedHasChanged)
        updateButtons();
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace TileGrid
