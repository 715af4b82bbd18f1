#pragma once

#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <deque>
#include <string>
#include <typeinfo>

namespace EditorCollection {

// Reads the items of one collection of kind T in a single synchronous call.
template <class T>
class ItemFetcher : private PubSub::Subscriber<GetCollectionNotification<T>>,
                    private PubSub::Publisher<GetCollectionRequest<T>> {
public:
    ItemFetcher() : PubSub::Agent("ItemFetcher") {}

    // The collection's items in their order, only those of the category
    // when it is not empty; none when the collection does not exist. The
    // items belong to the collection.
    std::deque<const T*> fetchItems(const std::string& collectionId, const std::string& category) {
        category_ = category;
        // The reply is routed by the global item, which is of type T.
        this->subscribeAll(typeid(T).name());
        PubSub::publish(GetCollectionRequest<T>(collectionId));
        this->unsubscribeAll(typeid(T).name());
        return items_;
    }

private:
    void notify(const GetCollectionNotification<T>& message) override {
        items_.clear();
        if (!message.container)
            return;
        for (const T* item : message.container->items)
            if (category_.empty() || message.container->hasCategory(item, category_))
                items_.push_back(item);
    }

    std::string category_;
    std::deque<const T*> items_;
};

}  // namespace EditorCollection
