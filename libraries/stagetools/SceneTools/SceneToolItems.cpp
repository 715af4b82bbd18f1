#include "SceneToolItems.h"

#include <stagetools/Items/MovableItem.h>
#include <stagetools/SceneHelper.h>

#include <sceneframes/GroupDecoration.h>

#include <QtGui/QTransform>

namespace SceneToolItems {

QTransform rotationAbout(const QRectF& rect, double degrees) {
    const QPointF c = rect.center();
    // Qt's order: the left factor applies first.
    return QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(degrees) *
           QTransform::fromTranslate(c.x(), c.y());
}

GroupDecoration* decorate(SceneHelper* canvas, MovableItem* item) {
    auto* decoration = new GroupDecoration;
    canvas->addItem(decoration);
    decoration->setStylingObject(canvas->stylingObject());
    decoration->setItems({item});
    decoration->setZValue(item->zValue());
    return decoration;
}

void release(SceneHelper* canvas, GroupDecoration* decoration, std::initializer_list<QGraphicsObject*> items,
             const QObject* receiver) {
    if (decoration) {
        QObject::disconnect(decoration, nullptr, receiver, nullptr);
        decoration->clear();
        if (canvas)
            canvas->deleteItemLater(decoration);
    }
    for (QGraphicsObject* item : items) {
        if (!item)
            continue;
        QObject::disconnect(item, nullptr, receiver, nullptr);
        if (canvas)
            canvas->deleteItemLater(item);
    }
}

}  // namespace SceneToolItems
