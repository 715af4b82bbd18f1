#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>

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
    // Where files go: the project file extension (no dot) and the project
    // folder, for the autosave of a project that was never saved.
    struct Places {
        QString extension;
        QString folder;
    };

    // `target` is the graph saved (the timeline); `slot` tells the unsaved
    // autosave files of the followed timelines apart. Starts saved and
    // autosaved, without history.
    Engine(const Serialize::ISerializable* target, int slot, Places places);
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
    // Takes the autosave file that an earlier run left for `project` (when
    // not empty) or else for a project never saved, when there is one, so
    // that it can be offered for restoring.
    void findAutoSave(const QString& project = QString());
    // The autosave file was restored into the project: from now on it is
    // this engine's to replace.
    void adoptAutoSave();
    // Whether a file at the autosave path was left by an earlier run and
    // is neither restored nor flushed yet. Such a file is never written
    // over, moved or deleted except by flush().
    bool hasLeftOverAutoSave() const;
    // Deletes the autosave file, when there is one, and forgets its path.
    void flush();

    // Writes the project to `path`, replacing the file there only once the
    // new one is whole; then deletes the autosave file and counts as saved.
    // Throws SaveError naming the path and the reason; the file at the path
    // and this state stay as they were.
    void save(const QString& path);
    // Writes the autosave file when the project changed since its last
    // autosave and the last attempt is at least 10 seconds before `now`,
    // unless a left-over autosave is in its place; false when the write
    // failed (the old autosave file stays).
    bool autosave(const QDateTime& now);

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
