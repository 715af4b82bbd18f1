#include "logic/EditorCollection/Controller.h"

#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <glog/logging.h>

#include <set>
#include <typeinfo>

namespace EditorCollection {

template <class T>
Controller<T>::Controller() : PubSub::Agent("CollectionController") {
    this->subscribeAll(typeid(T).name());
    this->owner.adder.subscribeAll(this->typeName());
}

template <class T>
Controller<T>::~Controller() {
    this->unsubscribeAll(typeid(T).name());
    collections.clear();
}

template <class T>
void Controller<T>::addRequested(Container<T>* container) {
    if (container->collectionId.empty() || collections.contains(container->collectionId))
        return;
    View<T>::addRequested(container);
    collections.insert(container->collectionId, container);
}

template <class T>
void Controller<T>::changeRequested(Container<T>* container, Container<T>* wanted) {
    ++changes;
    twins.erase(container);
    const Container<T> old(*container);
    View<T>::changeRequested(container, wanted);
    cleanUp(old, *container);
}

template <class T>
void Controller<T>::removeRequested(Container<T>* container) {
    ++changes;
    twins.erase(container);
    if (collections.value(container->collectionId) == container)
        collections.remove(container->collectionId);
    View<T>::removeRequested(container);
    cleanUp(*container, Container<T>());
    delete container;
}

template <class T>
template <class Edit>
void Controller<T>::edit(const std::string& collectionId, const char* request, Edit edit) {
    Container<T>* container = collections.value(collectionId);
    if (!container) {
        LOG(WARNING) << request << " for the unknown collection \"" << collectionId << "\" ignored";
        return;
    }
    std::unique_ptr<Container<T>> twin;
    const auto kept = twins.find(container);
    if (kept != twins.end()) {
        twin = std::move(kept->second);
        twins.erase(kept);
    } else {
        twin = std::make_unique<Container<T>>(*container);
    }
    edit(*twin);
    Message::details::exchange(*container, *twin);
    const unsigned long before = ++changes;
    announce(container, twin.get());
    // A change made while the observers were told leaves the twin behind.
    if (changes != before)
        return;
    edit(*twin);
    twins[container] = std::move(twin);
}

template <class T>
void Controller<T>::announce(const Container<T>* container, const Container<T>* previous) {
    this->changed(container, previous, container);
    this->changed(container, previous);
    this->changed(container);
    this->changed();
    Message::details::publish(Message::Types::Changed<Container<T>>(container, previous));
}

template <class T>
void Controller<T>::notify(const RegisterItemRequest<T>& request) {
    edit(request.collectionId, "Item registration", [&request](Container<T>& container) {
        container.addItem(request.object, request.preview, request.categories);
        container.item2status[request.object] = request.status;
    });
}

template <class T>
void Controller<T>::notify(const RegisterCategoriesRequest<T>& request) {
    edit(request.collectionId, "Category registration", [&request](Container<T>& container) {
        container.addCategories(request.categories);
        container.defaultCategory = request.defaultCategory;
    });
}

template <class T>
void Controller<T>::notify(const RegisterCategoryDescriptionRequest<T>& request) {
    edit(request.collectionId, "Category description", [&request](Container<T>& container) {
        container.category2desc[request.category] = request.description;
    });
}

template <class T>
void Controller<T>::notify(const RegisterNewCategoryRequest<T>& request) {
    edit(request.collectionId, "New category", [&request](Container<T>& container) {
        container.newCategories.insert(request.category);
    });
}

template <class T>
void Controller<T>::notify(const GetCollectionRequest<T>& request) {
    if (const Container<T>* container = collections.value(request.collectionId))
        PubSub::publish(GetCollectionNotification<T>(request.object, container));
}

template <class T>
void Controller<T>::cleanUp(const Container<T>& old, const Container<T>& current) {
    const std::set<const T*> kept(current.items.begin(), current.items.end());
    for (const T* item : std::set<const T*>(old.items.begin(), old.items.end())) {
        if (kept.count(item))
            continue;
        const auto image = old.item2image.find(item);
        if (image != old.item2image.end())
            delete image->second;
        delete item;
    }
}

template class Controller<Transition::Object>;
template class Controller<Overlay::Preset>;
template class Controller<Effect::Object>;
template class Controller<Import::Object>;

}  // namespace EditorCollection
