#include "view/Collection/CategoriesDownloadModel.h"

#include "view/Collection/CategoriesItemsProvider.h"
#include "view/Collection/CategoryRoles.h"

#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/GlobalItem.h>
#include <interface/Import/Object.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QFile>

#include <typeinfo>

namespace EditorCollection {

namespace {
constexpr int ended = 2;
}

template <class T>
CategoriesDownloadModel<T>::ItemsProvider::ItemsProvider(const std::string& collectionId)
    : PubSub::Agent("CategoriesDownloadModel::ItemsProvider"), collectionId_(collectionId) {
    itemsCache_.max_load_factor(1.0);
}

template <class T>
const Container<T>* CategoriesDownloadModel<T>::ItemsProvider::collection() {
    if (container_)
        return container_;
    // The answer is routed by the global item, which is of type T.
    this->subscribeAll(typeid(T).name());
    PubSub::publish(GetCollectionRequest<T>(collectionId_));
    this->unsubscribeAll(typeid(T).name());
    return container_;
}

template <class T>
void CategoriesDownloadModel<T>::ItemsProvider::notify(const GetCollectionNotification<T>& message) {
    container_ = message.container;
}

template <class T>
std::set<std::string> CategoriesDownloadModel<T>::ItemsProvider::categoriesByItem(const T* item) {
    const Container<T>* container = collection();
    if (!container)
        return {};
    const auto entry = container->item2categories.find(item);
    return entry == container->item2categories.end() ? std::set<std::string>() : entry->second;
}

template <class T>
std::deque<const T*> CategoriesDownloadModel<T>::ItemsProvider::itemsByCategory(const std::string& category) {
    const auto cached = itemsCache_.find(category);
    if (cached != itemsCache_.end())
        return cached->second;
    std::deque<const T*> items;
    if (const Container<T>* container = collection())
        for (const T* item : container->items)
            if (container->hasCategory(item, category))
                items.push_back(item);
    itemsCache_.emplace(category, items);
    return items;
}

template <class T>
std::deque<const T*> CategoriesDownloadModel<T>::ItemsProvider::downloadableItemsByCategory(const std::string& category) {
    std::deque<const T*> missing;
    for (const T* item : itemsByCategory(category))
        if (!QFile::exists(QString::fromStdString(item->location)))
            missing.push_back(item);
    return missing;
}

template <class T>
CategoriesDownloadModel<T>::CategoriesDownloadModel(const std::string& collectionId, QAbstractItemModel* model,
                                                    QObject* parent)
    : PubSub::Agent("CategoriesDownloadModel"),
      QObject(parent),
      model_(model),
      modelScheduler_(this, &CategoriesDownloadModel::updateModel, 0),
      statesScheduler_(this, &CategoriesDownloadModel::updateDownloadableStates, 0),
      itemsProvider_(new ItemsProvider(collectionId)) {
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { statesScheduler_.schedule(); });
    this->observeAll(true);
}

template <class T>
CategoriesDownloadModel<T>::~CategoriesDownloadModel() = default;

template <class T>
void CategoriesDownloadModel<T>::changed(const Downloads* object, const Downloads* old) {
    bool differs = object->entries.size() != old->entries.size();
    for (const auto& entry : object->entries) {
        const auto before = old->entries.find(entry.first);
        differs = differs || before == old->entries.end() || before->second.state != entry.second.state ||
                  before->second.failed != entry.second.failed;
    }
    if (differs)
        modelScheduler_.schedule();
}

template <class T>
void CategoriesDownloadModel<T>::updateModel() {
    std::set<std::string> downloading;
    std::set<std::string> failed;
    for (const auto& followed : this->objects)
        for (const auto& entry : followed.first->entries) {
            const bool waits = entry.second.state != ended;
            if (!waits && !entry.second.failed)
                continue;
            const std::set<std::string> categories = itemsProvider_->categoriesByItem(entry.first);
            (waits ? downloading : failed).insert(categories.begin(), categories.end());
        }
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, 0);
        const std::string key = index.data(CategoryKeyRole).toString().toStdString();
        model_->setData(index, downloading.count(key) != 0, DownloadingRole);
        model_->setData(index, failed.count(key) != 0, DownloadFailedRole);
        setDownloadable(index, key);
    }
}

template <class T>
void CategoriesDownloadModel<T>::updateDownloadableStates() {
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, 0);
        setDownloadable(index, index.data(CategoryKeyRole).toString().toStdString());
    }
}

template <class T>
void CategoriesDownloadModel<T>::setDownloadable(const QModelIndex& index, const std::string& key) {
    model_->setData(index, !itemsProvider_->downloadableItemsByCategory(key).empty(), DownloadableRole);
}

template class CategoriesDownloadModel<Import::Object>;

}  // namespace EditorCollection
