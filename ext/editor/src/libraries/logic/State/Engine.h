#pragma once

#include "logic/State/AutoSavePath.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <string>

class KUndoStack;
class QUndoCommand;

namespace Serialize {
class ISerializable;
}

namespace State {

// The project state of one followed timeline: its undo history with the
// pending command that collects one burst of changes, its save and autosave
// paths and whether it is saved and autosaved. GUI thread only.
class Engine {
public:
    // An autosave that could not be written where it belongs.
    struct AutoSaveTrouble {
        // Where it belongs.
        QString path;
        // Why the writer failed there.
        std::string reason;
        // Where it was written instead; empty when nowhere.
        QString fallback;
        // The errno of the write that failed there; 0 when unknown.
        int error = 0;
    };

    // Whether the errno of a failed write says the disk holds no more.
    static bool isDiskFull(int error);

    // `target` is the graph saved (the timeline); `slot` tells the unsaved
    // autosave files of the followed timelines apart. Starts saved and
    // autosaved, without history.
    Engine(const Serialize::ISerializable* target, int slot, AutoSavePlaces places);
    // Deletes the undo history and the pending command without pushing it.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Serialize::ISerializable* target() const;
    KUndoStack& undoStack();

    // The command that collects the commands of the current burst, created
    // when there is none; `created` tells whether it was.
    QUndoCommand* scheduledCommand(bool* created = nullptr);
    bool hasPending() const;
    // Pushes the pending command, if any, on the innermost level of the
    // history (without running it).
    void commitPending();

    // Each first commits the pending command. A transaction commit marks the
    // project unsaved.
    void startTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void undo();
    void redo();
    // Empties the outer history.
    void flushUndoStack();

    bool canUndo() const;
    bool canRedo() const;

    // Sets the save path and the two flags; a new save path moves this
    // engine's own autosave file to the autosave name of that path (a failed
    // move is ignored).
    void changeSaveState(const QString& savePath, bool isSaved, bool isAutoSaved);
    void markAsDirty();
    // Takes the autosave file that an earlier run left, so that it can be
    // offered for restoring: `last`, the autosave written last, when it is
    // there; else the one of `project` (when not empty); else the one of a
    // project never saved. Each is looked for where it belongs and in the
    // fallback folder.
    void findAutoSave(const QString& last = QString(), const QString& project = QString());
    // The autosave file was restored into the project: from now on it is
    // this engine's to replace.
    void adoptAutoSave();
    // Whether a file at the autosave path was left by an earlier run and
    // is neither restored nor flushed yet. Such a file is never written
    // over, moved or deleted except by flush().
    bool hasLeftOverAutoSave() const;
    // Deletes the autosave file, when there is one, and forgets its path;
    // the changes so far count as autosaved: they are dropped, not kept.
    void flush();

    // Writes the project to `path`, replacing the file there only once the
    // new one is whole; then deletes the autosave file and counts as saved.
    // Throws SaveError naming the path and the reason; the file at the path
    // and this state stay as they were.
    void save(const QString& path);
    // Writes the autosave file when the project changed since its last
    // autosave and the last attempt is at least 10 seconds before `now`,
    // unless a left-over autosave is in its place; false when the write
    // failed (the old autosave file stays). An autosave that can't be
    // written where it belongs goes into the fallback folder, and stays
    // there while it belongs to the same place; `trouble`, when given, is
    // set the first time that a place fails.
    bool autosave(const QDateTime& now, std::optional<AutoSaveTrouble>* trouble = nullptr);

    const QString& savePath() const;
    // Empty while there is no autosave file (or name for one).
    const QString& autoSavePath() const;
    bool isSaved() const;
    bool isAutoSaved() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace State
