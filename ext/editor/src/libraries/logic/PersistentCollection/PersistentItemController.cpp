#include "logic/PersistentCollection/PersistentItemController.h"

#include "logic/PersistentCollection/ItemBundle.h"

#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <deque>
#include <memory>
#include <typeinfo>

namespace EditorCollection {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The keys whose texts an item may bring: its own name and description.
template <class T>
bool isOwnKey(const T& item, const std::string& key) {
    return !key.empty() && (key == item.tag || key == item.description);
}

}  // namespace

template <class T>
PersistentItemController<T>::PersistentItemController(const QString& itemsFolder, const QString& downloadsFolder)
    : PubSub::Agent("PersistentItemController"), itemsFolder_(itemsFolder), downloadsFolder_(downloadsFolder) {
    this->subscribeAll(typeid(PersistentItem<T>).name());
}

template <class T>
PersistentItemController<T>::~PersistentItemController() = default;

template <class T>
void PersistentItemController<T>::notify(const LoadPersistentItemRequest<T>& request) {
    std::deque<PersistentItem<T>> items;
    for (const QString& folder : Bundle::findBundles(QString::fromStdString(request.folder))) {
        PersistentItem<T>* read = nullptr;
        if (!Bundle::load(folder, downloadsFolder_, read))
            continue;
        const std::unique_ptr<PersistentItem<T>> loaded(read);
        if (!loaded->item) {
            LOG(WARNING) << "Could not load persistent item from path " << folder.toStdString()
                         << ". Details: it holds no item";
            delete loaded->preview;
            continue;
        }
        fixup(loaded.get());
        items.push_back(*loaded);
        for (const auto& [key, text] : loaded->customStrings) {
            if (isOwnKey(*loaded->item, key))
                Translator::registerTranslation(key, Types::String(QString::fromStdString(text)));
            else
                LOG(WARNING) << "A saved item in " << folder.toStdString() << " brings a text for the key \"" << key
                             << "\", which is not its own; it is left out";
        }
        bundleFolders_[loaded->item] = folder;
        this->subscribe(loaded->item);
    }
    PubSub::publish(LoadPersistentItemNotification<T>(request.object, std::move(items)));
}

template <class T>
void PersistentItemController<T>::notify(const StorePersistentItemRequest<T>& request) {
    const bool stored = Bundle::store(QString::fromStdString(request.folder), request.object);
    PubSub::publish(StorePersistentItemNotification<T>(request.object, stored));
}

template <class T>
void PersistentItemController<T>::notify(const RemovePersistentItemRequest<T>& request) {
    const QString folder = bundleFolders_.take(request.object);
    this->unsubscribe(request.object);
    if (folder.isEmpty())
        return;
    if (!Bundle::isStoredBundle(folder, itemsFolder_)) {
        LOG(WARNING) << "The folder " << folder.toStdString() << " is not a saved item in "
                     << itemsFolder_.toStdString() << "; it is not deleted";
        return;
    }
    Bundle::remove(folder);
}

template <>
void PersistentItemController<Overlay::Preset>::fixup(PersistentItem<Overlay::Preset>* item) const {
    for (Overlay::Item& entry : item->item->items)
        replaceAll(entry.text, "__default_platform_font__", "Lucida Grande");
}

template <>
void PersistentItemController<Import::Object>::fixup(PersistentItem<Import::Object>*) const {}

template class PersistentItemController<Overlay::Preset>;
template class PersistentItemController<Import::Object>;

}  // namespace EditorCollection
