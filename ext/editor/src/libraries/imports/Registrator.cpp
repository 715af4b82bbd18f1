#include "imports/Registrator.h"

#include "imports/Categories.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/EditorCollection/PersistentItemHelper.h>
#include <interface/Types/Image.h>
#include <settings/Folders.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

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
    const QString folder = Settings::stockImportsPath();
    const QDir stock(folder);
    EditorCollection::PersistentItemHelper<Object> helper;
    for (const auto& loaded : helper.load(folder.toStdString())) {
        Object& object = *loaded.item;
        // Stock media lie below the stock folder wherever the program is.
        const QString location = QString::fromStdString(object.location);
        if (!location.isEmpty() && QDir::isRelativePath(location))
            object.location = stock.absoluteFilePath(location).toStdString();
        // A stock file to be fetched is named relative to the stock folder.
        const QString remote = QString::fromStdString(object.remoteUrl);
        if (!remote.isEmpty() && QUrl(remote).scheme().isEmpty() && QDir::isRelativePath(remote))
            object.remoteUrl = QUrl::fromLocalFile(stock.absoluteFilePath(remote)).toString().toStdString();
        if (object.remoteUrl.empty() && !QFileInfo(QString::fromStdString(object.location)).isFile()) {
            // Neither on disk nor to be fetched: nobody takes it over.
            LOG(WARNING) << "The stock import " << object.tag << " is left out: " << object.location
                         << " is missing";
            delete loaded.item;
            delete loaded.preview;
            continue;
        }
        const int status = fresh_.count(object.tag) ? kStockStatus | kNewStatus : kStockStatus;
        PubSub::publish(EditorCollection::RegisterItemRequest<Object>(
            EditorCollection::CollectionID::IMPORTS, loaded.item, loaded.preview, loaded.categories, status));
    }
}

void Register() {
    Registrator::instance()->registerImports();
}

}  // namespace Import
