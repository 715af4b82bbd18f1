#include <logic/Package/Registrators/OverlayRegistrator.h>

#include <interface/EditorCollection/GlobalItem.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Overlay/Preset.h>
#include <interface/Package/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Resource/Registrator.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <optional>
#include <set>

namespace Package {

namespace {

using Preset = Overlay::Preset;

// The status the built-in titles, callouts and stickers are registered with.
constexpr int registeredStatus = 7;

class CalloutRegistrator
    : public PubSub::Publisher<EditorCollection::RegisterItemRequest<Preset>,
                               EditorCollection::RegisterCategoriesRequest<Preset>,
                               EditorCollection::RegisterCategoryDescriptionRequest<Preset>> {
public:
    CalloutRegistrator() : PubSub::Agent("Package::CalloutRegistrator") {}
};

class CollectionExistChecker : public PubSub::Publisher<EditorCollection::GetCollectionRequest<Preset>>,
                               public PubSub::Subscriber<EditorCollection::GetCollectionNotification<Preset>> {
public:
    CollectionExistChecker() : PubSub::Agent("OverlayRegistrator::CollectionExistChecker") {}

    bool check(const std::string& collection) {
        subscribeAll(typeid(Preset).name());
        PubSub::publish(EditorCollection::GetCollectionRequest<Preset>(collection));
        unsubscribeAll(typeid(Preset).name());
        return exists;
    }

    void notify(const EditorCollection::GetCollectionNotification<Preset>& message) override {
        exists = message.container != nullptr;
    }

    bool exists = false;
};

std::optional<::Resource::Object::Type> resourceType(const std::string& type) {
    if (type == "Video")
        return ::Resource::Object::Type::Video;
    if (type == "Audio")
        return ::Resource::Object::Type::Audio;
    if (type == "Image")
        return ::Resource::Object::Type::Image;
    return std::nullopt;
}

}  // namespace

void OverlayRegistrator::registerContentOf(const Object* package) {
    CalloutRegistrator registrator;
    for (const CollectionAddOn& addOn : package->overlays) {
        if (addOn.category2collection.empty()) {
            LOG(WARNING) << "Do not know where put the item, what should to do?";
            continue;
        }
        std::set<std::string> categories, collections;
        for (const auto& [category, collection] : addOn.category2collection) {
            categories.insert(category);
            collections.insert(collection);
        }
        ::Resource::Registrator resources;
        for (const Resource& resource : addOn.resources) {
            const auto type = resourceType(resource.type);
            if (!type)
                continue;
            const Types::String path(QString::fromStdString(package->path + resource.file));
            resources.registerResource(resource.id, *type, &path);
        }
        const std::string collection = *collections.begin();
        if (!CollectionExistChecker().check(collection))
            continue;
        PubSub::publish(EditorCollection::RegisterCategoriesRequest<Preset>(
            collection, std::deque<std::string>(categories.begin(), categories.end()), std::string()));
        EditorCollection::PersistentItemHelper<Preset> loader;
        for (const EditorCollection::PersistentItem<Preset>& item : loader.load(package->path + addOn.contentPath))
            PubSub::publish(EditorCollection::RegisterItemRequest<Preset>(collection, item.item, item.preview,
                                                                          item.categories, registeredStatus));
    }
}

}  // namespace Package
