#include "logic/Download/Controller.h"

#include "logic/Download/FileCopy.h"
#include "logic/Download/Location.h"

#include <interface/Import/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <qtfetcher/DownloadManager.h>
#include <settings/Folders.h>

#include <glog/logging.h>

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <set>

namespace Download {

namespace {
constexpr int updateInterval = 100;
constexpr int requested = 0;
constexpr int downloading = 1;
constexpr int ended = 2;

QStringList importFolders() { return {Settings::downloadableResourcesPath(), Settings::stockImportsPath()}; }

// Reports one download that starts.
class StatisticsHelper : public PubSub::Publisher<Statistics::ItemDownloadRequested> {
public:
    StatisticsHelper() : PubSub::Agent("Download::Controller::StatisticsHelper") {}
    void send(const QString& address) { PubSub::publish(Statistics::ItemDownloadRequested(address.toStdString())); }
};
}  // namespace

template <class T>
Controller<T>::Controller()
    : PubSub::Agent("Download::Controller"),
      downloader_(this),
      scheduler_(this, &Controller::updateStatuses, updateInterval) {
    this->owner.adder.subscribeAll(this->typeName());
}

template <class T>
Controller<T>::~Controller() = default;

template <class T>
QString Controller<T>::url(const T* item) const {
    return QString::fromStdString(item->remoteUrl);
}

template <class T>
QString Controller<T>::location(const T* item) const {
    return QString::fromStdString(item->location);
}

template <class T>
typename Controller<T>::Pairs Controller<T>::dataByUrl(const QString& address) const {
    Pairs pairs;
    for (const auto& followed : this->objects)
        for (const auto& entry : followed.first->entries)
            if (url(entry.first) == address)
                pairs.emplace_back(followed.first, entry.first);
    return pairs;
}

template <class T>
void Controller<T>::progress(QString address, double fraction) {
    progressByUrl_[address] = fraction;
    scheduler_.schedule();
}

template <class T>
void Controller<T>::failed(QString address) {
    failedUrls_.insert(address);
    scheduler_.schedule();
}

template <class T>
void Controller<T>::finished(QString address, QString fetched) {
    finishedUrls_.insert(address, fetched);
    scheduler_.schedule();
}

template <class T>
void Controller<T>::updateStatuses() {
    QMap<QString, bool> placed;
    std::vector<const Downloads*> followed;
    for (const auto& entry : this->objects)
        followed.push_back(entry.first);
    for (const Downloads* object : followed) {
        if (!this->downloadIsObserved(object))
            continue;  // removed by a hook of an earlier commit
        Downloads edited(*object);
        for (auto& entry : edited.entries) {
            Info& info = entry.second;
            if (info.state == ended)
                continue;  // reports are for the entries that wait
            const QString address = url(entry.first);
            const auto reported = progressByUrl_.constFind(address);
            if (reported != progressByUrl_.constEnd()) {
                info.state = downloading;
                info.progress = *reported;
            }
            if (failedUrls_.contains(address)) {
                info.state = ended;
                info.failed = true;
            }
            const auto fetched = finishedUrls_.constFind(address);
            if (fetched != finishedUrls_.constEnd()) {
                info.state = ended;
                if (!place(entry.first, *fetched, placed))
                    info.failed = true;
            }
        }
        bool same = true;
        for (const auto& entry : edited.entries) {
            const Info& before = object->entries.at(entry.first);
            same = same && before.state == entry.second.state && before.failed == entry.second.failed &&
                   before.progress == entry.second.progress;
        }
        if (!same)
            this->doChange(object, &edited);
    }
    progressByUrl_.clear();
    failedUrls_.clear();
    finishedUrls_.clear();
}

template <class T>
void Controller<T>::finalize() {
    std::set<QString> waiting;
    for (const auto& followed : this->objects)
        for (const auto& entry : followed.first->entries)
            if (entry.second.state != ended)
                waiting.insert(url(entry.first));
    for (const QString& address : waiting)
        downloader_.cancel(address);
    // The cancelled transfers report failures; at quit no state changes.
    progressByUrl_.clear();
    failedUrls_.clear();
    finishedUrls_.clear();
}

template <class T>
void Controller<T>::addRequested(Downloads* object) {
    if (!object) {
        View<T>::addRequested(object);
        return;
    }
    std::vector<const T*> items;
    for (const auto& entry : object->entries)
        items.push_back(entry.first);
    for (const T* item : items)
        request(*object, item);
    View<T>::addRequested(object);
}

template <class T>
void Controller<T>::changeRequested(Downloads* target, Downloads* edited) {
    if (!target || !edited) {
        View<T>::changeRequested(target, edited);
        return;
    }
    std::vector<const T*> asked;
    std::vector<const T*> givenUp;
    for (auto& entry : edited->entries) {
        const auto before = target->entries.find(entry.first);
        if (before == target->entries.end() || (entry.second.state == requested && before->second.state == ended))
            asked.push_back(entry.first);
        else if (entry.second.state == requested)
            entry.second = before->second;  // asking again for a waiting entry changes nothing
    }
    for (const auto& entry : target->entries)
        if (!edited->entries.count(entry.first) && entry.second.state != ended)
            givenUp.push_back(entry.first);
    for (const T* item : asked)
        request(*edited, item);
    for (const T* item : givenUp)
        giveUp(item, target, edited);
    View<T>::changeRequested(target, edited);
}

template <class T>
void Controller<T>::removeRequested(Downloads* object) {
    if (!object) {
        View<T>::removeRequested(object);
        return;
    }
    for (const auto& entry : object->entries)
        if (entry.second.state != ended)
            giveUp(entry.first, object, nullptr);
    View<T>::removeRequested(object);
    delete object;
}

template <class T>
void Controller<T>::request(Downloads& object, const T* item) {
    Info& info = object.entries[item];
    info = Info();
    const QString address = url(item);
    const QString path = location(item);
    const QUrl remote(address, QUrl::StrictMode);
    // The program's own stock files come from its stock folder.
    const bool stock = remote.isLocalFile() && QFileInfo(remote.toLocalFile()).isFile() &&
                       Details::isInsideFolders(remote.toLocalFile(), {Settings::stockImportsPath()});
    if (!stock && !Korvel::Util::DownloadManager::isWebAddress(remote)) {
        LOG(WARNING) << "Download refused, neither an http(s) address nor a stock file: " << address.toStdString();
    } else if (!Details::isInsideFolders(path, importFolders())) {
        LOG(WARNING) << "Download refused, location outside the import folders: " << path.toStdString();
    } else {
        StatisticsHelper().send(address);
        downloader_.download(address, path);
        return;
    }
    info.state = ended;
    info.failed = true;
}

template <class T>
void Controller<T>::giveUp(const T* item, const Downloads* replaced, const Downloads* replacement) {
    const QString address = url(item);
    for (const auto& followed : this->objects) {
        const Downloads* object = followed.first == replaced ? replacement : followed.first;
        if (!object)
            continue;
        for (const auto& entry : object->entries)
            if (entry.second.state != ended && url(entry.first) == address)
                return;
    }
    downloader_.cancel(address);
}

template <class T>
bool Controller<T>::place(const T* item, const QString& fetched, QMap<QString, bool>& placed) const {
    const QString path = location(item);
    if (path == fetched)
        return true;
    const auto known = placed.constFind(path);
    if (known != placed.constEnd())
        return *known;
    bool copied = false;
    if (!Details::isInsideFolders(path, importFolders()))
        LOG(WARNING) << "Copy refused, location outside the import folders: " << path.toStdString();
    else
        copied = Details::copyFile(fetched, path);
    placed.insert(path, copied);
    return copied;
}

template class Controller<Import::Object>;

}  // namespace Download
