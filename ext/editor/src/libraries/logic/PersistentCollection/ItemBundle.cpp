#include "logic/PersistentCollection/ItemBundle.h"

#include "logic/Bundle/DescriptionParseRules.h"
#include "logic/Bundle/FlatImpl/FlatWriter.h"
#include "logic/Bundle/PresetWriter.h"
#include "logic/PersistentCollection/DeserializeHolder.h"

#include <interface/EditorCollection/PersistentItem.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Serialize/GraphObjects.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Types/Image.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <exception>
#include <memory>
#include <typeinfo>

namespace Bundle {

namespace {

bool isBundle(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(createParseRules().descriptionFileName));
}

bool isPlainFile(const QFileInfo& info) {
    return info.isFile() && !info.isSymLink();
}

// Plain files only, no hidden ones skipped.
bool holdsOnlyFiles(const QString& folder) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        if (!isPlainFile(entry))
            return false;
    return true;
}

}  // namespace

template <class T>
bool load(const QString& folder, const QString& downloadsFolder, EditorCollection::PersistentItem<T>*& item) {
    item = nullptr;
    Serialize::ObjectStorage storage;
    Serialize::ISerializable* root = nullptr;
    try {
        DeserializeHolder holder(folder, downloadsFolder, storage);
        static_cast<Serialize::IDeserializer&>(holder) & root;
        if (!root)
            return false;
        const auto* read = dynamic_cast<const EditorCollection::PersistentItem<T>*>(root);
        if (!read)
            throw std::bad_cast();
        // The values read live only as long as the storage: the caller gets
        // copies that own theirs.
        auto loaded = std::make_unique<EditorCollection::PersistentItem<T>>(*read);
        std::unique_ptr<T> object(read->item ? Serialize::Cloner().clone(read->item) : nullptr);
        std::unique_ptr<Types::Image> preview(read->preview ? new Types::Image(*read->preview) : nullptr);
        loaded->item = object.release();
        loaded->preview = preview.release();
        item = loaded.release();
    } catch (const std::exception& error) {
        LOG(WARNING) << "Could not load persistent item from path " << folder.toStdString()
                     << ". Details: " << boost::diagnostic_information(error);
    }
    Serialize::deleteGraph(root);
    return item != nullptr;
}

template <class T>
bool store(const QString& folder, const EditorCollection::PersistentItem<T>* item) {
    try {
        auto writer = std::make_shared<FlatWriter>(folder);
        PresetWriter receiver(writer);
        receiver.AddPresetContent(Serialize::WriteArchive(item, receiver));
        return true;
    } catch (const std::exception& error) {
        LOG(ERROR) << "Error while saving persistent item on path: " << folder.toStdString()
                   << ". Details: " << boost::diagnostic_information(error);
        return false;
    }
}

QStringList findBundles(const QString& folder) {
    if (isBundle(folder))
        return {folder};
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if (isBundle(path))
            found.append(path);
        else
            found.append(findBundles(path));
    }
    return found;
}

bool isStoredBundle(const QString& folder, const QString& root) {
    if (folder.isEmpty() || root.isEmpty())
        return false;
    const QString top = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.startsWith(top + QLatin1Char('/')))
        return false;
    // Every folder on the way down from the store is a real one.
    for (QString step = path; step != top; step = QFileInfo(step).path()) {
        const QFileInfo info(step);
        if (info.isSymLink() || !info.isDir())
            return false;
    }
    const DescriptionParseRules rules = createParseRules();
    const QDir dir(folder);
    bool description = false;
    bool manifest = false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name == rules.descriptionFileName && isPlainFile(entry))
            description = true;
        else if (name == rules.manifestFileName && isPlainFile(entry))
            manifest = true;
        else if (!((name == QLatin1String("images") || name == QLatin1String("blob")) && entry.isDir() &&
                   !entry.isSymLink() && holdsOnlyFiles(entry.filePath())))
            return false;
    }
    return description && manifest;
}

bool remove(const QString& folder) {
    return !folder.isEmpty() && QDir(folder).removeRecursively();
}

template bool load<Overlay::Preset>(const QString&, const QString&, EditorCollection::PersistentItem<Overlay::Preset>*&);
template bool load<Import::Object>(const QString&, const QString&, EditorCollection::PersistentItem<Import::Object>*&);
template bool store<Overlay::Preset>(const QString&, const EditorCollection::PersistentItem<Overlay::Preset>*);
template bool store<Import::Object>(const QString&, const EditorCollection::PersistentItem<Import::Object>*);

}  // namespace Bundle
