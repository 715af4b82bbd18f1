#include "logic/State/Engine.h"

#include "logic/State/AutoSavePath.h"
#include "logic/State/ProjectFile.h"
#include "logic/State/SaveError.h"

#include <util/KUndoStack.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QUndoCommand>

#include <glog/logging.h>

#include <cerrno>
#include <exception>
#include <system_error>

namespace State {

namespace {

// Writes the project; the reason of a failure, empty on success. `error`,
// when given, gets the errno of a failed write (see WriteBundle).
std::string writeProject(const QString& path, const Serialize::ISerializable* target, int* error = nullptr) {
    int cause = 0;
    std::string reason;
    try {
        if (WriteBundle(path, target, &cause))
            return {};
        reason = Engine::isDiskFull(cause) ? "the disk is full"
                 : cause           ? "the file could not be written: " + std::generic_category().message(cause)
                                   : "the file could not be written";
    } catch (const std::exception& failure) {
        reason = failure.what();
    }
    if (error)
        *error = cause;
    return reason;
}

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

struct Engine::Impl {
    Impl(const Serialize::ISerializable* target, int slot, AutoSavePlaces places)
        : target(target), slot(slot), places(std::move(places)) {}

    QString folder() const { return places.folder ? places.folder() : QString(); }
    QString autoSaveName() const { return savePath2autoSavePath(savePath, places.extension, folder(), slot); }
    QString fallbackName(const QString& name) const { return fallbackAutoSavePath(name, places.fallback); }
    // Whether the autosave path is the place of `name`, or its fallback.
    bool isAt(const QString& name) const {
        return autoSavePath == name || (!places.fallback.isEmpty() && autoSavePath == fallbackName(name));
    }
    // The file that holds the autosave of `name`: the newer of the one
    // where it belongs and the one in the fallback folder; empty for none.
    QString existingAutoSave(const QString& name) const {
        const QString fallback = fallbackName(name);
        if (!isFile(fallback))
            return isFile(name) ? name : QString();
        if (!isFile(name))
            return fallback;
        return QFileInfo(fallback).lastModified() > QFileInfo(name).lastModified() ? fallback : name;
    }

    // Takes `name` as the autosave path; a file already there, or in the
    // fallback folder, is not ours.
    void takeAutoSaveName(const QString& name) {
        const QString existing = existingAutoSave(name);
        autoSavePath = existing.isEmpty() ? name : existing;
        ownsAutoSave = existing.isEmpty();
    }

    // Writes the autosave into the fallback folder, its place `name`
    // having failed; false when that fails too.
    bool autosaveInFallback(const QString& name) {
        const QString fallback = fallbackName(name);
        if (fallback.isEmpty() || !QDir().mkpath(QFileInfo(fallback).absolutePath()))
            return false;
        const std::string reason = writeProject(fallback, target);
        if (!reason.empty()) {
            LOG(ERROR) << "Can not autosave project on path " << fallback.toStdString() << ": " << reason;
            return false;
        }
        // An older autosave left where it belongs is no longer the one to offer.
        if (autoSavePath != fallback)
            QFile::remove(autoSavePath);
        LOG(WARNING) << "Autosaved project into " << fallback.toStdString() << " instead of " << name.toStdString();
        autoSavePath = fallback;
        return true;
    }

    const Serialize::ISerializable* target;
    const int slot;
    const AutoSavePlaces places;
    KUndoStack undoStack;
    std::unique_ptr<QUndoCommand> pending;
    QString savePath;
    QString autoSavePath;
    QDateTime autoSaveTime = QDateTime::fromSecsSinceEpoch(0);
    // The place whose failure was told last.
    QString toldFailure;
    // Whether the file at autoSavePath, if any, was written or restored by
    // this engine.
    bool ownsAutoSave = true;
    bool isSaved = true;
    bool isAutoSaved = true;
};

Engine::Engine(const Serialize::ISerializable* target, int slot, AutoSavePlaces places)
    : impl_(std::make_unique<Impl>(target, slot, std::move(places))) {}

Engine::~Engine() = default;

const Serialize::ISerializable* Engine::target() const {
    return impl_->target;
}

KUndoStack& Engine::undoStack() {
    return impl_->undoStack;
}

QUndoCommand* Engine::scheduledCommand(bool* created) {
    const bool create = !impl_->pending;
    if (create)
        impl_->pending = std::make_unique<QUndoCommand>();
    if (created)
        *created = create;
    return impl_->pending.get();
}

bool Engine::hasPending() const {
    return bool(impl_->pending);
}

void Engine::commitPending() {
    if (impl_->pending)
        impl_->undoStack.push(impl_->pending.release());
}

void Engine::startTransaction() {
    commitPending();
    impl_->undoStack.startTransaction();
}

void Engine::commitTransaction() {
    commitPending();
    impl_->undoStack.commitTransaction();
    markAsDirty();
}

void Engine::rollbackTransaction() {
    commitPending();
    impl_->undoStack.rollbackTransaction();
}

void Engine::undo() {
    commitPending();
    impl_->undoStack.undo();
}

void Engine::redo() {
    commitPending();
    impl_->undoStack.redo();
}

void Engine::flushUndoStack() {
    commitPending();
    impl_->undoStack.clear();
}

bool Engine::canUndo() const {
    return impl_->undoStack.canUndo();
}

bool Engine::canRedo() const {
    return impl_->undoStack.canRedo();
}

void Engine::changeSaveState(const QString& savePath, bool isSaved, bool isAutoSaved) {
    if (savePath != impl_->savePath) {
        impl_->savePath = savePath;
        const QString name = impl_->autoSaveName();
        if (name != impl_->autoSavePath) {
            const bool move = impl_->ownsAutoSave && !impl_->autoSavePath.isEmpty() &&
                              QFile::exists(impl_->autoSavePath) && !QFile::exists(name);
            if (move && QFile::rename(impl_->autoSavePath, name)) {
                impl_->autoSavePath = name;
                impl_->ownsAutoSave = true;
            } else {
                if (move)
                    LOG(WARNING) << "Can not move the autosave file to " << name.toStdString();
                impl_->takeAutoSaveName(name);
            }
        }
    }
    impl_->isSaved = isSaved;
    impl_->isAutoSaved = isAutoSaved;
}

void Engine::markAsDirty() {
    changeSaveState(impl_->savePath, false, false);
}

void Engine::findAutoSave(const QString& last, const QString& project) {
    const AutoSavePlaces& places = impl_->places;
    // Only an autosave name is taken for the last autosave.
    QString name = isFile(last) && autoSavePath2savePath(last, places) != last ? last : QString();
    if (name.isEmpty() && !project.isEmpty())
        name = impl_->existingAutoSave(savePath2autoSavePath(project, places.extension, impl_->folder()));
    if (name.isEmpty())
        name = impl_->existingAutoSave(impl_->autoSaveName());
    if (name.isEmpty())
        return;
    LOG(INFO) << "Found the autosave " << name.toStdString() << " of an earlier run";
    impl_->autoSavePath = name;
    impl_->ownsAutoSave = false;
}

void Engine::adoptAutoSave() {
    impl_->ownsAutoSave = true;
}

bool Engine::hasLeftOverAutoSave() const {
    return !impl_->ownsAutoSave && isFile(impl_->autoSavePath);
}

void Engine::flush() {
    impl_->ownsAutoSave = true;
    // The changes dropped with it are not autosaved again.
    impl_->isAutoSaved = true;
    if (impl_->autoSavePath.isEmpty())
        return;
    QFile::remove(impl_->autoSavePath);
    impl_->autoSavePath.clear();
}

void Engine::save(const QString& path) {
    int error = 0;
    const std::string reason = writeProject(path, impl_->target, &error);
    if (!reason.empty())
        throw SaveError(path, reason, error);
    if (!impl_->autoSavePath.isEmpty() && impl_->ownsAutoSave) {
        QFile::remove(impl_->autoSavePath);
        impl_->autoSavePath.clear();
    }
    changeSaveState(path, true, true);
}

bool Engine::autosave(const QDateTime& now, std::optional<AutoSaveTrouble>* trouble) {
    if (impl_->isAutoSaved || impl_->autoSaveTime.secsTo(now) < 10)
        return true;
    const QString name = impl_->autoSaveName();
    if (!impl_->isAt(name)) {
        if (!impl_->autoSavePath.isEmpty() && impl_->ownsAutoSave)
            QFile::remove(impl_->autoSavePath);
        impl_->takeAutoSaveName(name);
    }
    impl_->autoSaveTime = now;
    if (hasLeftOverAutoSave()) {
        LOG(WARNING) << "Not autosaving over " << impl_->autoSavePath.toStdString()
                     << ", which an earlier run left and nobody restored or discarded";
        return true;
    }
    // The folder of the unsaved autosaves is the program's, made when needed.
    if (impl_->savePath.isEmpty())
        QDir().mkpath(QFileInfo(name).absolutePath());
    // Where it belongs first, also when the last one went into the fallback.
    int error = 0;
    const std::string reason = writeProject(name, impl_->target, &error);
    if (reason.empty()) {
        if (impl_->autoSavePath != name)
            QFile::remove(impl_->autoSavePath);
        impl_->autoSavePath = name;
    } else {
        LOG(ERROR) << "Can not autosave project on path " << name.toStdString() << ": " << reason;
        const bool kept = impl_->autosaveInFallback(name);
        if (impl_->toldFailure != name) {
            impl_->toldFailure = name;
            if (trouble)
                *trouble = AutoSaveTrouble{name, reason, kept ? impl_->autoSavePath : QString(), error};
        }
        if (!kept)
            return false;
    }
    impl_->ownsAutoSave = true;
    impl_->isAutoSaved = true;
    return true;
}

const QString& Engine::savePath() const {
    return impl_->savePath;
}

const QString& Engine::autoSavePath() const {
    return impl_->autoSavePath;
}

bool Engine::isSaved() const {
    return impl_->isSaved;
}

bool Engine::isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool Engine::isAutoSaved() const {
    return impl_->isAutoSaved;
}

}  // namespace State
