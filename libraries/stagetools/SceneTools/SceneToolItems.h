#pragma once

#include <initializer_list>

class GroupDecoration;
class MovableItem;
class QGraphicsObject;
class QObject;
class QRectF;
class QTransform;
class SceneHelper;

// What the scene tools share: turning about a centre, and putting handle
// decorations on and taking them and their items off a canvas.
namespace SceneToolItems {

// The rotation by `degrees` about the centre of `rect`.
QTransform rotationAbout(const QRectF& rect, double degrees);

// A new decoration over `item` on `canvas`, with the canvas's styling and
// the item's stacking; its tools are given afterwards.
GroupDecoration* decorate(SceneHelper* canvas, MovableItem* item);

// Disconnects the decoration and the items from `receiver`, clears the
// decoration and hands it and the items, those set, to the canvas to delete
// later.
void release(SceneHelper* canvas, GroupDecoration* decoration, std::initializer_list<QGraphicsObject*> items,
             const QObject* receiver);

}  // namespace SceneToolItems
