#include "logic/EditorCollection/DownloadItemController.h"

#include <interface/Import/Object.h>

#include <glog/logging.h>

#include <QtCore/QFileInfo>

#include <set>

namespace EditorCollection {

namespace {
constexpr int ended = 2;
}  // namespace

template <class T>
DownloadItemController<T>::DownloadItemController(ItemChanged itemChanged)
    : PubSub::Agent("DownloadItemController"), itemChanged_(std::move(itemChanged)) {
    this->observer.adder.subscribeAll(this->typeName());
    auto* object = new Downloads;
    this->doAdd(object, false);
    if (this->downloadIsObserved(object)) {
        own_ = object;
        return;
    }
    LOG(WARNING) << "No owner took the download object of " << this->name();
    this->observer.unsubscribe(static_cast<const PubSub::Object*>(object));
    delete object;
}

template <class T>
DownloadItemController<T>::~DownloadItemController() {
    if (own_ && this->downloadIsObserved(own_))
        this->doRemove(own_);
}

template <class T>
void DownloadItemController<T>::edit(const std::function<void(Downloads&)>& change) {
    if (!own_ || !this->downloadIsObserved(own_))
        return;
    Downloads edited(*own_);
    change(edited);
    this->doChange(own_, &edited);
}

template <class T>
void DownloadItemController<T>::downloadItems(const std::vector<const T*>& items) {
    edit([&items](Downloads& object) {
        for (const T* item : items) {
            if (QFileInfo::exists(QString::fromStdString(item->location)))
                continue;
            const auto entry = object.entries.find(item);
            if (entry == object.entries.end())
                object.entries[item] = Download::Info();
            else if (entry->second.state == ended)
                entry->second = Download::Info();
        }
    });
}

template <class T>
void DownloadItemController<T>::stopDownloading(const T* item) {
    edit([item](Downloads& object) { object.entries.erase(item); });
}

template <class T>
void DownloadItemController<T>::stopAll() {
    edit([](Downloads& object) { object.entries.clear(); });
}

template <class T>
void DownloadItemController<T>::reapFinished() {
    edit([](Downloads& object) {
        for (auto entry = object.entries.begin(); entry != object.entries.end();)
            entry = entry->second.state == ended && !entry->second.failed ? object.entries.erase(entry) : std::next(entry);
    });
}

template <class T>
const Download::Info* DownloadItemController<T>::info(const T* item) const {
    if (own_ && this->downloadIsObserved(own_)) {
        const auto entry = own_->entries.find(item);
        if (entry != own_->entries.end())
            return &entry->second;
    }
    for (const auto& followed : this->objects) {
        const auto entry = followed.first->entries.find(item);
        if (entry != followed.first->entries.end())
            return &entry->second;
    }
    return nullptr;
}

template <class T>
void DownloadItemController<T>::downloadChanged(const Downloads* object, const Downloads* old) {
    if (!itemChanged_)
        return;
    std::set<const T*> changed;
    for (const auto& entry : object->entries) {
        const auto before = old->entries.find(entry.first);
        if (before == old->entries.end() || before->second.state != entry.second.state ||
            before->second.failed != entry.second.failed || before->second.progress != entry.second.progress)
            changed.insert(entry.first);
    }
    for (const auto& entry : old->entries)
        if (!object->entries.count(entry.first))
            changed.insert(entry.first);
    for (const T* item : changed)
        itemChanged_(item);
}

template class DownloadItemController<Import::Object>;

}  // namespace EditorCollection
