#pragma once

#include "RecursiveLock.h"
#include "ToolPanel.h"

#include <interface/Composition/SnapshotConsumer.h>

#include <memory>

class EditPlaybackTracker;
class SceneEditor;

namespace Editor {
class Object;
}

// The base of the tool panels that edit one clip on the player's scene, in
// an editing session of their own that starts disabled and follows the
// activity action; the selection reaches it without linked sound. Loading takes the player's scene (with the persistent
// scene on), losing the scene ends the session, and the end of the session
// gives the scene back. Changes a panel makes while it holds its lock
// schedule no apply. As a snapshot consumer it is a publish-subscribe
// agent, which the most-derived panel names.
class AbstractSceneTool : public ToolPanel, public Composition::SnapshotConsumer, public RecursiveLock {
    Q_OBJECT
public:
    explicit AbstractSceneTool(QWidget* parent = nullptr);
    ~AbstractSceneTool() override;

    void enablePersistentScene(bool enabled);
    bool persistentSceneEnabled() const;

    // The session; null once the editing controller has removed it.
    const Editor::Object* editor() const override;
    // The session's first clip while it is on the session's timeline.
    const Timeline::Clip* currentClip() const;
    // Makes the clip the session's only clip.
    void editClip(const Timeline::Clip* clip);

    SceneEditor& sceneEditor() const;
    EditPlaybackTracker& playbackTracker() const;

public slots:
    virtual void load() = 0;
    virtual void apply() = 0;
    virtual void reset() = 0;
    // Ends the session.
    void done();
    // Asks for an apply, then ends the session.
    void doneApply();
    // Asks the editing controller for an apply of the session, unless the
    // lock is held.
    void scheduleApply();

signals:
    // Every change of the session: its new state, then the previous one.
    void editorChanged(const Editor::Object* to, const Editor::Object* from);
    // The scene was taken away or became unusable.
    void sceneReleased();

private:
    void commitEnabled(bool enabled);
    void watchSession(const Editor::Object* to, const Editor::Object* from);
    void onSceneLost(bool inUse);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
