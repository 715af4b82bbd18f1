#include "overlays/CollectionHelper.h"

#include "overlays/Status.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Container.h>
#include <interface/Types/Image.h>

#include <typeinfo>

namespace Overlay {

CollectionHelper::CollectionHelper() : PubSub::Agent("Overlay::CollectionHelper") {}

CollectionHelper::~CollectionHelper() = default;

CollectionHelper& CollectionHelper::load() {
    // The answer is routed by the global preset.
    subscribeAll(typeid(Preset).name());
    PubSub::publish(EditorCollection::GetCollectionRequest<Preset>(EditorCollection::CollectionID::TITLES));
    unsubscribeAll(typeid(Preset).name());
    return *this;
}

std::deque<const Preset*> CollectionHelper::titles() const {
    return container_ ? container_->items : std::deque<const Preset*>();
}

std::optional<QImage> CollectionHelper::preview(const std::string& tag) const {
    for (const Preset* title : titles()) {
        if (title->tag != tag)
            continue;
        const auto image = container_->item2image.find(title);
        if (image == container_->item2image.end() || !image->second)
            return std::nullopt;
        return QImage(*image->second);
    }
    return std::nullopt;
}

void CollectionHelper::registerTitle(const EditorCollection::PersistentItem<Preset>& item) {
    PubSub::publish(EditorCollection::RegisterItemRequest<Preset>(item.collectionId, item.item, item.preview,
                                                                  item.categories, Status::user));
    PubSub::publish(EditorCollection::LocateItemRequest<Preset>(item.item));
}

void CollectionHelper::notify(const EditorCollection::GetCollectionNotification<Preset>& message) {
    container_ = message.container;
}

}  // namespace Overlay
