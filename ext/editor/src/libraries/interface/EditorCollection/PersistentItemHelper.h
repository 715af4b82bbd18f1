#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <deque>
#include <map>
#include <string>

namespace EditorCollection {

// Loads, stores and removes the items of kind T saved on disk, through
// synchronous requests to the persistent-item controller.
template <class T>
class PersistentItemHelper
    : private PubSub::Subscriber<LoadPersistentItemNotification<T>, StorePersistentItemNotification<T>>,
      private PubSub::Publisher<LoadPersistentItemRequest<T>, StorePersistentItemRequest<T>,
                                RemovePersistentItemRequest<T>> {
public:
    PersistentItemHelper() : PubSub::Agent("PersistentItemSaver") {}

    // The items saved under the folder (UTF-8). The caller takes over the
    // item objects and previews. Without an answer: the items of the last
    // answered load, none for a fresh helper.
    std::deque<PersistentItem<T>> load(const std::string& folder) {
        const PersistentItem<T> routing;
        this->subscribe(&routing);
        PubSub::publish(LoadPersistentItemRequest<T>(&routing, folder));
        this->unsubscribe(&routing);
        return loaded_;
    }

    // Whether the item was written into the folder (UTF-8); false without
    // an answer.
    bool store(const PersistentItem<T>* item, const std::string& folder) {
        this->subscribe(item);
        PubSub::publish(StorePersistentItemRequest<T>(item, folder));
        this->unsubscribe(item);
        const auto answer = stored_.find(item);
        if (answer == stored_.end())
            return false;
        const bool stored = answer->second;
        stored_.erase(answer);
        return stored;
    }

    // Deletes the saved bundle of an item object that a load returned.
    void remove(const T* item) { PubSub::publish(RemovePersistentItemRequest<T>(item)); }

private:
    void notify(const LoadPersistentItemNotification<T>& message) override { loaded_ = message.items; }
    void notify(const StorePersistentItemNotification<T>& message) override {
        stored_[message.object] = message.stored;
    }

    std::deque<PersistentItem<T>> loaded_;
    std::map<const PersistentItem<T>*, bool> stored_;
};

}  // namespace EditorCollection
