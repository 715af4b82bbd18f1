#pragma once

#include "KeyframeSceneTool.h"

#include <memory>

class PipSceneTool;
class PixmapItem;
class Ui_AnimationControlPanel;

// The keyframe animation panel: gives an overlay or video clip a move
// envelope of two keys, adds keys at the playhead, and shows the edited
// key's placement, turn and opacity on the player's scene, with the
// previous key's placement beside it and the project's frame without the
// clip behind.
class AnimationControlEditor : public KeyframeSceneTool {
    Q_OBJECT
public:
    explicit AnimationControlEditor(QWidget* parent = nullptr);
    ~AnimationControlEditor() override;

    void retranslate() override;
    bool isApplied() const override;
    bool canAccept(const std::set<const Timeline::Clip*>& clips) const override;

    // Puts the clip's frames at the playhead and at the previous key in the
    // scene items; true when they arrived.
    bool updatePixmap();

public slots:
    void clear() override;
    void addPoint();
    void addPreset();
    void updateView();

protected:
    const TransformationEnvelope* envelopeOf(const Timeline::Clip* clip) const override;
    void setEnvelope(Timeline::Clip& clip, const TransformationEnvelope* envelope) const override;
    void refreshView() override { updateView(); }
    void buildScene(const TransformationKey& key) override;
    void resetScene() override;
    bool hasSceneItems() const override { return imageItem != nullptr; }
    Transformation::Object sceneValue(const TransformationKey& key) const override;
    void afterReset() override { updateView(); }

private:
    void followAngle();
    // The clip's own frame at `time` from its start, fitted to the scene;
    // null when none arrived.
    QPixmap clipPicture(const Timeline::Clip* clip, long long time);

    std::unique_ptr<Ui_AnimationControlPanel> ui;
    PipSceneTool* pipTool;
    PixmapItem* imageItem = nullptr;
    PixmapItem* ghostItem = nullptr;
    bool angleSync = false;
};
