#pragma once

// Stands in for the collection controller of items of kind T: keeps one
// container per collection id that a registration names, answers the
// collection requests as the controller does, logs every request in
// arrival order and owns the registered items and previews.

#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/Image.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

template <class T>
class CollectionStandIn
    : public PubSub::Subscriber<EditorCollection::RegisterItemRequest<T>,
                                EditorCollection::RegisterCategoriesRequest<T>,
                                EditorCollection::RegisterCategoryDescriptionRequest<T>,
                                EditorCollection::GetCollectionRequest<T>, EditorCollection::LocateItemRequest<T>>,
      public PubSub::Publisher<EditorCollection::GetCollectionNotification<T>> {
public:
    CollectionStandIn() : PubSub::Agent("CollectionController") { this->subscribeAll(typeid(T).name()); }
    ~CollectionStandIn() override {
        this->unsubscribeAll(typeid(T).name());
        std::set<const T*> items;
        std::set<const Types::Image*> images;
        for (const auto& [id, container] : collections) {
            items.insert(container.items.begin(), container.items.end());
            for (const auto& [item, image] : container.item2image)
                images.insert(image);
        }
        for (const T* item : items)
            delete item;
        for (const Types::Image* image : images)
            delete image;
    }

    void notify(const EditorCollection::RegisterItemRequest<T>& request) override {
        log.push_back("item " + request.collectionId + " " + request.object->tag);
        auto& container = collections[request.collectionId];
        container.addItem(request.object, request.preview, request.categories);
        container.item2status[request.object] = request.status;
    }
    void notify(const EditorCollection::RegisterCategoriesRequest<T>& request) override {
        log.push_back("categories " + request.collectionId);
        auto& container = collections[request.collectionId];
        container.collectionId = request.collectionId;
        container.addCategories(request.categories);
        container.defaultCategory = request.defaultCategory;
    }
    void notify(const EditorCollection::RegisterCategoryDescriptionRequest<T>& request) override {
        log.push_back("description " + request.collectionId);
        collections[request.collectionId].category2desc[request.category] = request.description;
    }
    void notify(const EditorCollection::GetCollectionRequest<T>& request) override {
        const auto found = collections.find(request.collectionId);
        if (found != collections.end())
            PubSub::publish(EditorCollection::GetCollectionNotification<T>(request.object, &found->second));
    }
    void notify(const EditorCollection::LocateItemRequest<T>& request) override { located.push_back(request.object); }

    // The tags of a collection's items in order, only those of the category
    // when one is given.
    std::vector<std::string> tags(const std::string& id, const std::string& category = {}) const {
        std::vector<std::string> result;
        const auto found = collections.find(id);
        if (found == collections.end())
            return result;
        for (const T* item : found->second.items)
            if (category.empty() || found->second.hasCategory(item, category))
                result.push_back(item->tag);
        return result;
    }

    const T* find(const std::string& id, const std::string& tag) const {
        const auto found = collections.find(id);
        if (found != collections.end())
            for (const T* item : found->second.items)
                if (item->tag == tag)
                    return item;
        return nullptr;
    }

    std::map<std::string, EditorCollection::Container<T>> collections;
    std::vector<std::string> log;
    std::vector<const T*> located;
};
