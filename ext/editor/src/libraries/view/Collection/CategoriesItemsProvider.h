#pragma once

#include "view/Collection/CategoriesDownloadModel.h"

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <deque>
#include <set>
#include <string>
#include <unordered_map>

namespace EditorCollection {

// Which items of a collection belong to a category, and which of them have
// no file yet. The container is asked for once; each category's items are
// computed once and kept.
template <class T>
class CategoriesDownloadModel<T>::ItemsProvider : private PubSub::Publisher<GetCollectionRequest<T>>,
                                                   private PubSub::Subscriber<GetCollectionNotification<T>> {
public:
    explicit ItemsProvider(const std::string& collectionId);

    // Null when no controller has the collection.
    const Container<T>* collection();
    // Empty for an item the collection does not hold.
    std::set<std::string> categoriesByItem(const T* item);
    std::deque<const T*> itemsByCategory(const std::string& category);
    // Tested against the disk at every call.
    std::deque<const T*> downloadableItemsByCategory(const std::string& category);

private:
    void notify(const GetCollectionNotification<T>& message) override;

    std::string collectionId_;
    const Container<T>* container_ = nullptr;
    std::unordered_map<std::string, std::deque<const T*>> itemsCache_;
};

}  // namespace EditorCollection
