#pragma once

// Drags from the catalogues as a user makes them: a tile pressed on its
// collection page, moved past the drag distance and, inside the real drag's
// loop, moved over its target and released there; and the catalogue items
// such a drag starts from.

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Types/Image.h>

#include <QtCore/QPoint>
#include <QtGui/QImage>

#include <string>

class CollectionWidget;
class QWidget;

namespace EditorCollection {
class CollectionItemBase;
}

namespace Overlay {
class Preset;
}

namespace MainWindowTests {

// A move of the mouse, as the window system gives it: through the
// application, where a running drag takes it.
void moveMouse(QWidget* widget, QPoint at, Qt::MouseButtons held);

// Presses the left button on `from` of the source, moves past the drag
// distance and, once the drag's own loop runs (or at once when no drag
// starts), moves over `to` of the target in a few steps and releases there.
// False when the sequence did not run to its end in time; `dragging`
// tells whether a drag of the source ran meanwhile.
bool dragFromTo(QWidget* source, QPoint from, QWidget* target, QPoint to, bool* dragging = nullptr);

// Where a press takes the tile: the middle of its picture, in the
// collection view's viewport.
QPoint tilePressPoint(const CollectionWidget& collection, const EditorCollection::CollectionItemBase& tile);

// A new title (1), callout (2) or sticker (3) preset with that tag.
Overlay::Preset* presetOf(int type, const std::string& tag);

// Registers one item of kind T under one category of its collection.
template <class T>
void registerCatalogueItem(const std::string& collectionId, T* item, int status,
                           const std::string& category = "category_test") {
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<T>(collectionId, {category}, category));
    QImage picture(48, 27, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    PubSub::publish(
        EditorCollection::RegisterItemRequest<T>(collectionId, item, new Types::Image(picture), {category}, status));
}

}  // namespace MainWindowTests
