#pragma once

#include <interface/Composition/SnapshotConsumer.h>

#include <QtCore/QObject>

#include <functional>
#include <memory>

class ExclusiveClient;
class ExclusiveService;
class SceneHelper;

namespace Playback {
class Object;
}
namespace Timeline {
class Clip;
class Object;
}  // namespace Timeline

// An on-canvas editor of the player: it opens one clip of the timeline on
// the editing scene through an editing session, holds the scene and the
// player's edit area while it edits, and writes what the user changed back
// to the clip when the session applies. The changes between the first one
// and the apply that follows the end of the user's gesture form one edit,
// told by editStarted() and editFinished(); a change of another element
// after an apply while the gesture goes on starts a new edit
// (editRestarted()). Losing the scene or the edit area, playback, or the
// playhead leaving the clip closes the editor, writing a change not yet
// applied. GUI thread only.
class CanvasEditor : public QObject, public Composition::SnapshotConsumer {
    Q_OBJECT
public:
    ~CanvasEditor() override;

    void setTimeline(const Timeline::Object* timeline);
    void setPlayback(const Playback::Object* playback);
    // The scene the editor draws on (not owned).
    void setSceneHelper(SceneHelper* scene);
    // The player's edit area, held while editing (not owned).
    void setPlayerService(ExclusiveService* service);

    // Whether the editor edits clips like this one.
    virtual bool accepts(const Timeline::Clip* clip) const = 0;
    // Opens the clip; nothing for a clip the editor does not accept or one
    // of another timeline.
    void edit(const Timeline::Clip* clip);
    // The clip on the canvas; null while closed.
    const Timeline::Clip* clip() const;
    // Ends the editing, writing a change not yet applied.
    void close();

    ExclusiveClient* sceneClient() const;
    ExclusiveClient* playerClient() const;

signals:
    void editStarted();
    void editRestarted();
    void editFinished();
    void undoRequested();

protected:
    explicit CanvasEditor(QObject* parent);

    SceneHelper* sceneHelper() const;
    // The playhead's time within the clip, for its pictures.
    long long editTime(const Timeline::Clip* clip) const;
    // Puts the composition's frame at the playhead behind the scene, taken
    // at `level` and without the edited clip's own range.
    void useCompositionBackground(int level);

    // Puts the clip's items on the scene, replacing those shown.
    virtual void loadItems(const Timeline::Clip* clip) = 0;
    // Takes the items off the scene and deletes them.
    virtual void unloadItems() = 0;
    // The change of the clip that the items show; empty when they show the
    // clip as it is. The change takes over what it puts into the clip.
    virtual std::function<void(Timeline::Clip&)> storedChange(const Timeline::Clip* clip) const = 0;
    // True while the user's gesture goes on after an apply (text typed in
    // place), so that the edit stays open.
    virtual bool gestureOngoing() const;
    // The user moved the playhead within the edited clip.
    virtual void playheadMoved();
    // The timeline or one of its clips other than the edited one changed,
    // and the composition around the edited clip with it.
    virtual void timelineEdited();

    // The user changed `element` (any identity of the part changed).
    void userChanged(const void* element);

private:
    void onLoad();
    void onApply();
    void onReset();
    void holdLost();
    void write();
    void finishEdit();
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
