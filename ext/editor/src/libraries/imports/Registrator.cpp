#include "imports/Registrator.h"

#include "imports/Categories.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/EditorCollection/PersistentItemHelper.h>
#include <settings/Folders.h>

namespace Import {

namespace {

// Shown and selectable; neither a favourite nor removable.
constexpr int kStockStatus = 1 | 2;
constexpr int kNewStatus = 16;

}  // namespace

Registrator* Registrator::instance() {
    static Registrator registrator;
    return &registrator;
}

Registrator::Registrator() : Registrator(Configuration::newPresets) {}

Registrator::Registrator(const std::set<std::string>& fresh) : PubSub::Agent("ImportsRegistrator"), fresh_(fresh) {}

Registrator::~Registrator() = default;

void Registrator::registerImports() {
    // Audio before music, as the collection shows them.
    PubSub::publish(EditorCollection::RegisterCategoriesRequest<Object>(
        EditorCollection::CollectionID::IMPORTS, {USER_FILES, SAMPLE_AUDIO, SAMPLE_MUSIC, SAMPLE_VIDEO, BACKGROUNDS},
        USER_FILES));
    EditorCollection::PersistentItemHelper<Object> helper;
    for (const auto& loaded : helper.load(Settings::stockImportsPath().toStdString())) {
        const int status = fresh_.count(loaded.item->tag) ? kStockStatus | kNewStatus : kStockStatus;
        PubSub::publish(EditorCollection::RegisterItemRequest<Object>(
            EditorCollection::CollectionID::IMPORTS, loaded.item, loaded.preview, loaded.categories, status));
    }
}

void Register() {
    Registrator::instance()->registerImports();
}

}  // namespace Import
