#include "logic/State/LoadEngine.h"

#include "logic/Bundle/BundleDescription.h"
#include "logic/Bundle/ZipImpl/ZipReader.h"
#include "logic/State/DeserializeHolder.h"
#include "logic/State/ProjectFile.h"
#include "logic/State/TimelineDamage.h"

#include <basekit/Exception.h>
#include <interface/Media/File.h>
#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Serialize/GraphObjects.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Stabilization/Object.h>
#include <interface/StaticPreview/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>
#include <QtCore/QMap>

#include <glog/logging.h>

#include <deque>
#include <exception>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

namespace State {

namespace {

using LoadStateT = State::LoadState<Timeline::Object>;
using LoadView = Message::View<LoadStateT>;

bool exists(const Types::String* path) {
    return path && !path->isEmpty() && QFileInfo(*path).isFile();
}

}  // namespace

struct LoadEngine::Impl {
    // A text that the load state points to.
    const Types::String* keep(const QString& text) {
        strings.emplace_back(text);
        return &strings.back();
    }

    // A text that the objects read point to: it goes with them.
    const Types::String* give(const QString& text) { return storage->Obtain(new Types::String(text)); }

    // A default file with the old length and `path`; tracks and composition
    // stay in `objects` and go with them.
    void reset(Media::File* file, const QString& path) {
        if (!cutAny)
            objects = Serialize::ownObjectsOf(root);
        cutAny = true;
        const long long length = file->length;
        static_cast<Media::File&>(*file) = Media::File();
        file->length = length;
        file->path = path.isEmpty() ? nullptr : give(path);
    }

    // The objects read that resets cut off the loaded timeline: no one
    // takes them.
    std::vector<Serialize::ISerializable*> cutOff() const {
        std::vector<Serialize::ISerializable*> cut;
        if (!cutAny)
            return cut;
        const std::vector<Serialize::ISerializable*> reachable = Serialize::ownObjectsOf(loaded);
        const std::unordered_set<Serialize::ISerializable*> kept(reachable.begin(), reachable.end());
        for (Serialize::ISerializable* object : objects)
            if (!kept.count(object))
                cut.push_back(object);
        return cut;
    }

    // The preview each clip of the loaded timeline was read with.
    std::map<const Timeline::Clip*, const StaticPreview::Object*> readPreviews() const {
        std::map<const Timeline::Clip*, const StaticPreview::Object*> previews;
        for (const auto& entry : loaded->clips)
            if (entry.first && entry.first->preview)
                previews.emplace(entry.first, entry.first->preview);
        return previews;
    }

    // Every object read, each once.
    std::vector<Serialize::ISerializable*> readObjects() const {
        return cutAny ? objects : Serialize::ownObjectsOf(root);
    }

    const Timeline::Object* target = nullptr;
    Types::String path;
    QString extension;
    Apply apply;
    QString failure;
    bool abandoned = false;
    // Missing path to its replacement, empty until an observer gives one.
    QMap<Types::String, Types::String> pathUpdates;
    // The strings, images and blobs of the objects read, until they pass
    // with the objects.
    std::unique_ptr<Serialize::ObjectStorage> storage = std::make_unique<Serialize::ObjectStorage>();
    // The root read, whatever its class, and the timeline it is.
    Serialize::ISerializable* root = nullptr;
    Timeline::Object* loaded = nullptr;
    // Listed when the first reset is about to cut some of them off the
    // loaded timeline: every object read. At the end, those to delete.
    std::vector<Serialize::ISerializable*> objects;
    bool cutAny = false;
    std::deque<Types::String> strings;
    LoadStateT state;
};

LoadEngine::LoadEngine(QObject* parent, const Timeline::Object* target, const QString& path,
                       const QString& extension, Apply apply)
    : PubSub::Agent("State::LoadEngine"), QObject(parent), impl_(std::make_unique<Impl>()) {
    impl_->target = target;
    impl_->path = Types::String(path);
    impl_->extension = extension;
    impl_->apply = std::move(apply);
    read();
    if (impl_->loaded)
        findMissingFiles();
    LoadStateT& state = impl_->state;
    if (state.isFailed)
        state.failure = impl_->keep(impl_->failure);
    state.isAdapted = QFileInfo(path).suffix().toLower() != extension.toLower();
    state.target = target;
    state.path = &impl_->path;
    state.isStarted = true;
    LoadView::doAdd(&state, true);
}

void LoadEngine::read() {
    LoadStateT& state = impl_->state;
    const auto zip = std::make_shared<Bundle::ZipReader>(impl_->path);
    const auto description = std::make_shared<Bundle::BundleDescription>(zip, createParseRules());
    const int version = description->bundleVersion();
    if (version < GetSupportedMinVersion() || version > GetSupportedMaxVersion()) {
        state.isFailed = true;
        state.isObsolete = version == 1;
        state.isNewer = version > GetSupportedMaxVersion();
        impl_->failure = version == 0 ? QStringLiteral("The file %1 is not a project file").arg(impl_->path)
                                      : QStringLiteral("The project file %1 has version %2, which can not be read: "
                                                       "this program reads versions %3 to %4")
                                            .arg(impl_->path)
                                            .arg(version)
                                            .arg(GetSupportedMinVersion())
                                            .arg(GetSupportedMaxVersion());
        return;
    }
    Serialize::ISerializable*& root = impl_->root;
    try {
        DeserializeHolder holder(impl_->path, zip, description, *impl_->storage);
        static_cast<Serialize::IDeserializer&>(holder) & root;
        impl_->loaded = dynamic_cast<Timeline::Object*>(root);
        if (!impl_->loaded)
            impl_->failure = QStringLiteral("The project file %1 holds no timeline").arg(impl_->path);
        else
            impl_->failure = TimelineDamage(impl_->path, *impl_->loaded);
        for (const QString& picture : holder.lostPictures())
            state.lostPictures.push_back(impl_->keep(picture));
        // What older versions lack, their migration has given them.
        if (version == GetSupportedMaxVersion()) {
            for (const QString& field : holder.unreadFields())
                state.unreadFields.push_back(impl_->keep(field));
        }
    } catch (const std::exception& error) {
        // What was read before the failure belongs to nobody else: it is
        // deleted with the engine.
        impl_->failure = QString::fromStdString(error.what());
    }
    if (!impl_->failure.isEmpty()) {
        state.isFailed = true;
        impl_->loaded = nullptr;
        LOG(ERROR) << "Can not load project: " << impl_->failure.toStdString();
    }
}

void LoadEngine::findMissingFiles() {
    std::map<Types::String, const Types::String*> reported;
    for (const auto& entry : std::as_const(impl_->loaded->clips)) {
        const Timeline::Clip* clip = entry.first;
        auto* file = clip ? const_cast<Media::File*>(clip->file) : nullptr;
        if (!file || !file->path)
            continue;
        bool missing = !exists(file->path);
        const Stabilization::Object* stabilization = clip->stabilization;
        if (stabilization && stabilization->pathStabilized && stabilization->pathOriginal &&
            *stabilization->pathStabilized == *file->path) {
            const bool original = exists(stabilization->pathOriginal);
            if (!missing && original)
                continue;
            const bool stabilizedMissing = missing;
            impl_->reset(file, *stabilization->pathOriginal);
            missing = true;
            if (stabilizedMissing && original) {
                LOG(WARNING) << "Stabilized file " << stabilization->pathStabilized->toStdString()
                             << " missing. Replace with original one";
                impl_->state.stabilizedFilesMissing = true;
                continue;
            }
        }
        if (!missing || impl_->pathUpdates.contains(*file->path))
            continue;
        auto inserted = impl_->pathUpdates.insert(*file->path, Types::String());
        impl_->state.invalidPath2updatedPath[&inserted.key()] = nullptr;
    }
}

LoadEngine::~LoadEngine() {
    LoadStateT& state = impl_->state;
    const bool apply = !impl_->abandoned && impl_->loaded && state.isFinished && !state.isFailed && !state.isAborted;
    if (apply) {
        std::vector<Serialize::ISerializable*> cut;
        std::map<const Timeline::Clip*, const StaticPreview::Object*> previews;
        try {
            const bool relinked = replacePaths();
            cut = impl_->cutOff();
            previews = impl_->readPreviews();
            Serialize::Cloner::passValues(impl_->loaded, std::move(impl_->storage));
            impl_->apply(impl_->target, impl_->path, impl_->loaded, state.isAdapted, relinked);
        } catch (const std::exception& error) {
            LOG(ERROR) << "Can not load project " << impl_->path.toStdString() << ": " << error.what();
        }
        // The clips the target took, and their parts, left the loaded
        // timeline; what it still holds is the engine's.
        impl_->objects = Serialize::ownObjectsOf(impl_->loaded);
        impl_->objects.insert(impl_->objects.end(), cut.begin(), cut.end());
        // The target keeps copies of the previews of the clips it took: the
        // ones read are the engine's.
        std::unordered_set<Serialize::ISerializable*> listed(impl_->objects.begin(), impl_->objects.end());
        for (const auto& [clip, preview] : previews) {
            auto* read = const_cast<StaticPreview::Object*>(preview);
            if (clip->preview != preview && listed.insert(read).second)
                impl_->objects.push_back(read);
        }
    } else {
        impl_->objects = impl_->readObjects();
    }
    for (Serialize::ISerializable* object : impl_->objects)
        delete object;
    impl_->objects.clear();
    impl_->loaded = nullptr;
    if (loadStateIsOwned(&state))
        LoadView::doRemove(&state);
}

bool LoadEngine::replacePaths() {
    std::map<Media::File*, QString> marked;
    bool relinked = false;
    for (const auto& entry : std::as_const(impl_->loaded->clips)) {
        auto* clip = const_cast<Timeline::Clip*>(entry.first);
        auto* file = clip ? const_cast<Media::File*>(clip->file) : nullptr;
        if (!file || !file->path)
            continue;
        const auto update = impl_->pathUpdates.constFind(*file->path);
        if (update == impl_->pathUpdates.constEnd())
            continue;
        const QString replacement = update.value();
        if (!replacement.isEmpty()) {
            clip->name = impl_->give(QFileInfo(replacement).fileName());
            relinked = true;
        }
        QString& path = marked[file] = replacement;
        auto* stabilization = const_cast<Stabilization::Object*>(clip->stabilization);
        if (!stabilization)
            continue;
        if (stabilization->pathOriginal)
            stabilization->pathOriginal = impl_->give(replacement);
        if (stabilization->pathStabilized && *file->path != replacement) {
            if (exists(stabilization->pathStabilized))
                path = *stabilization->pathStabilized;
            else
                impl_->state.stabilizedFilesMissing = true;
        }
    }
    for (const auto& [file, path] : marked)
        impl_->reset(file, path);
    std::set<Media::File*> files;
    for (const auto& entry : std::as_const(impl_->loaded->clips)) {
        auto* clip = const_cast<Timeline::Clip*>(entry.first);
        if (!clip || !clip->file || !clip->file->path)
            continue;
        files.insert(const_cast<Media::File*>(clip->file));
        // A clip kept while its file was missing or unreadable plays again
        // once the file is there; the file-open handlers mark it again when
        // the file still can't be used.
        if (exists(clip->file->path))
            clip->broken = false;
    }
    for (Media::File* file : files) {
        file->isOpening = true;
        file->isFailed = false;
        file->isOpened = !file->videoTracks.empty() || !file->audioTracks.empty();
    }
    return relinked;
}

const State::LoadState<Timeline::Object>& LoadEngine::state() const {
    return impl_->state;
}

void LoadEngine::abandon() {
    impl_->abandoned = true;
}

void LoadEngine::changeRequested(LoadStateT* current, LoadStateT* wanted) {
    if (current != &impl_->state)
        return;
    std::map<const Types::String*, const Types::String*> known;
    for (const auto& [invalid, updated] : wanted->invalidPath2updatedPath) {
        if (!invalid)
            continue;
        auto entry = impl_->pathUpdates.find(*invalid);
        if (entry == impl_->pathUpdates.end())
            continue;
        if (updated && updated != &entry.value())
            entry.value() = *updated;
        known[&entry.key()] = entry.value().isEmpty() ? nullptr : &entry.value();
    }
    // The state keeps one entry per missing path, all pointing to the engine's strings.
    for (auto& [invalid, updated] : current->invalidPath2updatedPath)
        if (!known.count(invalid))
            known[invalid] = updated;
    wanted->invalidPath2updatedPath = std::move(known);
    // What the engine found stays as it found it.
    wanted->target = current->target;
    wanted->path = current->path;
    wanted->isFailed = current->isFailed;
    wanted->failure = current->failure;
    wanted->isObsolete = current->isObsolete;
    wanted->isNewer = current->isNewer;
    wanted->isAdapted = current->isAdapted;
    wanted->stabilizedFilesMissing = current->stabilizedFilesMissing;
    wanted->lostPictures = current->lostPictures;
    wanted->unreadFields = current->unreadFields;
    if ((wanted->isFinished && !current->isFinished) || (wanted->isAborted && !current->isAborted))
        deleteLater();
    LoadView::changeRequested(current, wanted);
}

}  // namespace State
