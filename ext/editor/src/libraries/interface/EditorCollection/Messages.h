#pragma once

#include <interface/EditorCollection/GlobalItem.h>
#include <interface/EditorCollection/PersistentItem.h>
#include <interface/Message/Types/Message.h>

#include <deque>
#include <set>
#include <string>

class QMenu;

namespace Types {
class Image;
}

// Requests and replies of the collections of item kind T (effects,
// transitions, overlay presets, imports) and of the items saved on disk.
// Collection-wide requests are routed by globalItem<T>(), so a controller
// subscribed to every T receives them. Pointers belong to the publisher and
// are valid only while the message is delivered, unless a message says
// otherwise.
namespace EditorCollection {

template <class T>
class Container;

// Adds the item, routing object of the request, to the collection with its
// preview, categories and status bits. The collection keeps the item
// pointer: the publisher must not free the item.
template <class T>
class RegisterItemRequest : public Message::Types::Request<T> {
public:
    RegisterItemRequest(std::string collectionId, const T* item, const Types::Image* preview,
                        std::set<std::string> categories, int status)
        : Message::Types::Request<T>(item),
          collectionId(std::move(collectionId)),
          preview(preview),
          categories(std::move(categories)),
          status(status) {}
    std::string collectionId;
    const Types::Image* preview;
    std::set<std::string> categories;
    int status;
};

// Appends the categories not in the collection yet, in order, and sets the
// category shown first.
template <class T>
class RegisterCategoriesRequest : public Message::Types::Request<T> {
public:
    RegisterCategoriesRequest(std::string collectionId, std::deque<std::string> categories,
                              std::string defaultCategory)
        : Message::Types::Request<T>(globalItem<T>()),
          collectionId(std::move(collectionId)),
          categories(std::move(categories)),
          defaultCategory(std::move(defaultCategory)) {}
    std::string collectionId;
    std::deque<std::string> categories;
    std::string defaultCategory;
};

// Sets the description key of a category, replacing an earlier one.
template <class T>
class RegisterCategoryDescriptionRequest : public Message::Types::Request<T> {
public:
    RegisterCategoryDescriptionRequest(std::string collectionId, std::string category, std::string description)
        : Message::Types::Request<T>(globalItem<T>()),
          collectionId(std::move(collectionId)),
          category(std::move(category)),
          description(std::move(description)) {}
    std::string collectionId;
    std::string category;
    std::string description;
};

// Marks a category of the collection as new.
template <class T>
class RegisterNewCategoryRequest : public Message::Types::Request<T> {
public:
    RegisterNewCategoryRequest(std::string collectionId, std::string category)
        : Message::Types::Request<T>(globalItem<T>()),
          collectionId(std::move(collectionId)),
          category(std::move(category)) {}
    std::string collectionId;
    std::string category;
};

// Asks for the container of a collection; answered by
// GetCollectionNotification on the same routing object, or not at all when
// the collection does not exist.
template <class T>
class GetCollectionRequest : public Message::Types::Request<T> {
public:
    explicit GetCollectionRequest(std::string collectionId)
        : Message::Types::Request<T>(globalItem<T>()), collectionId(std::move(collectionId)) {}
    std::string collectionId;
};

// The controller's own container, valid while the controller keeps it.
template <class T>
class GetCollectionNotification : public Message::Types::Notification<T> {
public:
    GetCollectionNotification(const T* routing, const Container<T>* container)
        : Message::Types::Notification<T>(routing), container(container) {}
    const Container<T>* container;
};

// Asks the collection scene to show the item, routing object, and highlight it.
template <class T>
class LocateItemRequest : public Message::Types::Request<T> {
public:
    explicit LocateItemRequest(const T* item) : Message::Types::Request<T>(item) {}
};

// Asks the handler to add its actions for the item, routing object, to the
// menu before the publishing call returns.
template <class T>
class FillContextMenu : public Message::Types::Request<T> {
public:
    FillContextMenu(const T* item, int status, QMenu* menu)
        : Message::Types::Request<T>(item), status(status), menu(menu) {}
    int status;
    QMenu* menu;
};

// Asks for the items saved under the folder; routed by a fresh item that
// the requester makes for this one call and answered on it by
// LoadPersistentItemNotification.
template <class T>
class LoadPersistentItemRequest : public Message::Types::Request<PersistentItem<T>> {
public:
    LoadPersistentItemRequest(const PersistentItem<T>* routing, std::string folder)
        : Message::Types::Request<PersistentItem<T>>(routing), folder(std::move(folder)) {}
    std::string folder;
};

// One item per saved bundle found. The receiver takes over the item objects
// and previews that the items point to; neither the message nor the
// controller frees them.
template <class T>
class LoadPersistentItemNotification : public Message::Types::Notification<PersistentItem<T>> {
public:
    LoadPersistentItemNotification(const PersistentItem<T>* routing, std::deque<PersistentItem<T>> items)
        : Message::Types::Notification<PersistentItem<T>>(routing), items(std::move(items)) {}
    std::deque<PersistentItem<T>> items;
};

// Asks to save the item, routing object, into the folder; answered on the
// same item by StorePersistentItemNotification.
template <class T>
class StorePersistentItemRequest : public Message::Types::Request<PersistentItem<T>> {
public:
    StorePersistentItemRequest(const PersistentItem<T>* item, std::string folder)
        : Message::Types::Request<PersistentItem<T>>(item), folder(std::move(folder)) {}
    std::string folder;
};

template <class T>
class StorePersistentItemNotification : public Message::Types::Notification<PersistentItem<T>> {
public:
    StorePersistentItemNotification(const PersistentItem<T>* item, bool stored)
        : Message::Types::Notification<PersistentItem<T>>(item), stored(stored) {}
    bool stored;
};

// Deletes the saved bundle of the item object, routing object, that a load
// listed. No answer.
template <class T>
class RemovePersistentItemRequest : public Message::Types::Request<T> {
public:
    explicit RemovePersistentItemRequest(const T* item) : Message::Types::Request<T>(item) {}
};

}  // namespace EditorCollection
