#include "overlays/Registrator.h"

#include "overlays/Categories.h"
#include "overlays/Status.h"
#include "overlays/StickerClips.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Types/Image.h>
#include <settings/Folders.h>

namespace Overlay {

Registrator* Registrator::instance() {
    static Registrator registrator;
    return &registrator;
}

Registrator::Registrator()
    : Registrator(Tables{Configuration::featuredPresets, Configuration::newPresets, Configuration::disabledPresets}) {}

Registrator::Registrator(const Tables& tables) : PubSub::Agent("OverlayRegistrator"), tables_(tables) {}

Registrator::~Registrator() = default;

void Registrator::registerStock(const std::string& collectionId, const std::deque<std::string>& categories,
                                const std::string& description, const QString& stockFolder) {
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<Preset>(collectionId, categories, FEATURED));
    if (!description.empty())
        PubSub::publish(EditorCollection::RegisterCategoryDescriptionRequest<Preset>(collectionId, MY_TITLES,
                                                                                    description));
    EditorCollection::PersistentItemHelper<Preset> helper;
    for (const auto& loaded : helper.load(stockFolder.toStdString())) {
        const std::string& tag = loaded.item->tag;
        if (tables_.disabled.count(tag) || !StickerClips::registerClips(*loaded.item, stockFolder, clips_)) {
            // Nobody else takes the left-out preset over.
            delete loaded.item;
            delete loaded.preview;
            continue;
        }
        std::set<std::string> categories = loaded.categories;
        if (tables_.featured.count(tag))
            categories.insert(FEATURED);
        const int status = tables_.fresh.count(tag) ? Status::stock | Status::fresh : Status::stock;
        PubSub::publish(EditorCollection::RegisterItemRequest<Preset>(collectionId, loaded.item, loaded.preview,
                                                                      std::move(categories), status));
    }
}

void Registrator::registerTitlePresets() {
    registerStock(EditorCollection::CollectionID::TITLES,
                  {FEATURED, BASIC, ARTISTIC, INTRO, SHAPES_WITH_TEXT, MY_TITLES}, MY_TITLES_DESC,
                  Settings::stockTitlesSvgPath());
    // The user's titles, whatever the tables say.
    EditorCollection::PersistentItemHelper<Preset> helper;
    for (const auto& loaded : helper.load(Settings::userOverlaysPath().toStdString()))
        PubSub::publish(EditorCollection::RegisterItemRequest<Preset>(EditorCollection::CollectionID::TITLES,
                                                                      loaded.item, loaded.preview, loaded.categories,
                                                                      Status::user));
}

void Registrator::registerCalloutPresets() {
    registerStock(EditorCollection::CollectionID::CALLOUTS, {FEATURED, SKETCH, SHAPES, HIGHLIGHTERS}, {},
                  Settings::stockCalloutsSvgPath());
}

void Registrator::registerStickers() {
    registerStock(EditorCollection::CollectionID::STICKERS, Configuration::stickerCategories, {},
                  Settings::stockStickersSvgPath());
}

void Register() {
    Registrator* registrator = Registrator::instance();
    registrator->registerTitlePresets();
    registrator->registerCalloutPresets();
    registrator->registerStickers();
}

}  // namespace Overlay
