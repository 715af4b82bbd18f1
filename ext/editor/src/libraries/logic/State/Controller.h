#pragma once

#include "logic/State/Applier.h"
#include "logic/State/AutoSavePath.h"

#include <interface/Media/View.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Report/Reporter.h>
#include <interface/State/View.h>
#include <interface/Timeline/View.h>

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

class KUndoStack;
class QUndoCommand;

namespace State {

class ClipMemory;
class LoadEngine;

// The project state of every timeline that a view asks about: the owner of
// each State::Object<Timeline::Object>. It follows such a timeline and its
// clips, records each change of them as an undo command, and makes the
// commands of one event-loop turn one undo step (nested transactions
// group steps further). It answers the save, flush, undo, redo and
// transaction requests, and autosaves a changed project at most every ten
// seconds, each unsaved project into a file of its own. GUI thread only.
class Controller : public QObject,
                   public Timeline::View,
                   public State::View<Timeline::Object>,
                   public Media::View<Media::Video>,
                   public Media::View<Media::Audio>,
                   public Report::Reporter,
                   public PubSub::Subscriber<SaveLoad<Timeline::Object>, UndoRedo<Timeline::Object>,
                                             CopyPaste<Timeline::Object>, Transaction<Timeline::Object>>,
                   private Applier {
    Q_OBJECT

public:
    // `places` tell where the autosave files go; with `autosave` a timer
    // autosaves every 100 ms tick. An autosave that can't be written where
    // it belongs is told once, as a fault, and goes into the fallback folder.
    Controller(bool autosave, AutoSavePlaces places);
    // The autosaves of projects never saved in `folder`, without fallback.
    Controller(bool autosave, const QString& extension, const QString& folder);
    ~Controller() override;

    // Handled while published; a request for a timeline not followed does
    // nothing. A load (or restore) only starts: a State::LoadEngine carries
    // it on with the views that follow its load state; a file that can't
    // be loaded gives a failed load state, with the reason.
    void notify(const SaveLoad<Timeline::Object>& request) override;
    void notify(const UndoRedo<Timeline::Object>& request) override;
    void notify(const CopyPaste<Timeline::Object>& request) override;
    void notify(const Transaction<Timeline::Object>& request) override;

    // The project the program worked on last (empty for none): the first
    // timeline followed offers its autosave, when one is left, before that
    // of a project never saved.
    void setMostRecentProject(const QString& path);
    // The autosave file written last (see autoSaved), offered first at the
    // start when it is still there.
    void setLastAutoSave(const QString& path);

    // The timeline's undo history; null for a timeline not followed.
    KUndoStack* undoStack(const Timeline::Object* timeline);
    // Pushes the pending command of every timeline: what was recorded since
    // becomes one undo step. Runs when control returns to the event loop,
    // and before every request.
    void commitScheduledCommands();
    // The clips and media files kept for undo steps and clipboards.
    const ClipMemory& clipMemory() const;

signals:
    void commited();
    // The first timeline followed was autosaved into `path`.
    void autoSaved(const QString& path);

public slots:
    // The autosave tick.
    void periodic();

protected:
    // Owner of the state objects.
    void addRequested(State::Object<Timeline::Object>* object) override;
    void changeRequested(State::Object<Timeline::Object>* object, State::Object<Timeline::Object>* wanted) override;
    void removeRequested(State::Object<Timeline::Object>* object) override;

    // The change recording.
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old) override;
    using Timeline::View::timelineChanged;
    void timelineRemoved(const Timeline::Object* timeline) override;
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override;
    void videoChanged(const Media::Video* video, const Media::Video* old) override;
    void audioChanged(const Media::Audio* audio, const Media::Audio* old) override;

private:
    class Engines;

    void applyTracks(const Timeline::Object* timeline, const std::set<TrackTypes::TrackType>& muted,
                     const std::set<TrackTypes::TrackType>& hidden) override;
    void applyDiff(const Timeline::Object* timeline, const TimelineDiff& diff, bool after) override;
    void applyClip(long long clipId, const Dump& state) override;

    void follow(const Timeline::Object* timeline);
    // Keeps the clips that leave for the steps that hold them, and the
    // media files that no clip of `staying` (null: no clip) uses any more.
    void slaughterLeaving(const std::vector<const Timeline::Clip*>& leaving, const Timeline::Object* staying);
    // The pending command of the timeline, created (and its commit
    // scheduled) when there is none.
    QUndoCommand* scheduledCommand(const Timeline::Object* timeline);
    void markAsDirty(const Timeline::Object* timeline);
    void save(const Timeline::Object* timeline, const QString& path);
    // Empties the timeline inside a new transaction.
    void prepare(const Timeline::Object* timeline);
    // Ends that transaction and starts afresh: no history, no save path,
    // an empty clipboard.
    void ready(const Timeline::Object* timeline);
    // The load, which deletes itself once an observer ends it.
    LoadEngine* startLoad(const Timeline::Object* timeline, const QString& path);
    // Gives `target` the clips of `loaded` as one undo step. A project or
    // autosave file sets the save state from `path`; an adapted file leaves
    // the project unsaved without a save path. Relinked media leave it
    // unsaved and not autosaved: the file still names the old paths.
    void load(const Timeline::Object* target, const QString& path, Timeline::Object* loaded, bool adapted,
              bool relinked);
    // False when nothing was copied (no selection object, or an archive
    // failed): the clipboard keeps its content.
    bool copy(const Timeline::Object* timeline);
    // Removes the copied clips from the timeline.
    void cut(const Timeline::Object* timeline);
    void paste(const Timeline::Object* timeline, long long position);
    // Brings the bound state objects up to date with the engine.
    void updateState(const Timeline::Object* timeline);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace State
