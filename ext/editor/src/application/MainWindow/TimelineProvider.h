#pragma once

#include "MainWindow/MainWindow.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <set>

namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// The main window's bridge to the project model: it creates the one
// project timeline, registers its project state with the state controller,
// and turns the window's project operations into requests of the state
// view. A load blocks in a nested event loop until it is resolved: failed
// and obsolete projects are reported, missing media located by the user or
// the load aborted. It tells the window when the project's name, length,
// settings or save state change and keeps the window's project composition
// provider on the timeline's composition. GUI thread only.
class MainWindow::TimelineProvider : public QObject {
public:
    explicit TimelineProvider(MainWindow* window);
    ~TimelineProvider() override;

    const Timeline::Object* timeline() const;
    // The clips of the timeline's current selection.
    std::set<const Timeline::Clip*> selectedItems() const;
    // Makes the selection exactly this clip.
    void selectItem(const Timeline::Clip* clip);
    // The playhead of the timeline's composition, in milliseconds; 0
    // without one.
    long long markerPosition() const;

    // The project file; empty while the project has none.
    QString projectPath() const;
    // The project file's name without its last extension.
    QString projectName() const;
    bool isModified() const;
    bool hasAutoSave() const;
    // The autosave file; empty while there is none.
    QString autoSavePath() const;
    // Whether a saved project has an autosave file: one that an earlier run
    // left, since the project's own autosaves start after its next change.
    bool hasLeftOverAutoSave() const;
    void loadAutoSave();
    // Empties the timeline inside an undo transaction.
    void prepare();
    // Commits that transaction; the new project counts as saved, without
    // a path, history or clipboard.
    void ready();
    // Deletes the autosave of the project.
    void flush();
    // Whether the project is saved afterwards; an empty path fails at once.
    bool save(const QString& path);
    // Returns once the load has been resolved.
    void load(const QString& path);
    // Ends a load that runs: it leaves the project as it was.
    void abortLoad();
    void startTransaction();
    void commitTransaction();
    void rollbackTransaction();
    void executeUndo();
    void executeRedo();
    // Whether the project has a step to undo, or one to redo.
    bool canUndo() const;
    bool canRedo() const;
    // From the start of a load until its load state is removed.
    bool isBusy() const;
    // Nothing reaches the window any more; the model is served on.
    void disableMainWindowUpdates();

private:
    class Impl;
    Impl* impl_;
};
