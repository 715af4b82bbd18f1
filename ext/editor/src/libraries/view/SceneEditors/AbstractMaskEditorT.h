#pragma once

#include "AbstractMaskEditor.h"

#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/Items/FrameItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/PipSceneTool.h>

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Statistics/BroadcastingHelper.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/View.h>
#include <interface/Types/Image.h>
#include <interface/Types/Transform.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <functional>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The scene side of a mask panel: one movable frame on the player's scene
// per frame of the clip's mask (of type Mask, of Frame frames), the frame
// the user selects, frames added and removed, and the mask written back
// to the clip as one effect. One usage report per activation carries the
// mask last applied. The panel shows the settings through the four hooks.
template <class Mask, class Frame>
class AbstractMaskEditorT : public AbstractMaskEditor {
public:
    static constexpr std::size_t MAX_FRAMES = 10;

    AbstractMaskEditorT(const std::set<std::string>& acceptedIds, QWidget* parent)
        : AbstractMaskEditor(acceptedIds, parent), broadcaster("AbstractMaskEditorT::BroadcastingHelper") {
        SceneEditor& scene = sceneEditor();
        QObject::connect(&scene, &SceneEditor::sceneHelperChanged, this,
                         [this](SceneHelper* previous, SceneHelper* current) { followHelper(previous, current); });
        QObject::connect(this, &AbstractSceneTool::editorChanged, this, [this] { updateAddRemoveState(); });
        scene.setSceneSizeDelegate(clipSizeDelegate({}));
        scene.setBackgroundDelegate([this](const Timeline::Clip* clip, long long) { return background(clip); });
        scene.enableBackgroundPreview(true);
        QObject::connect(&scene, &SceneEditor::sceneRectChanged, this, [this] { cachedMask.reset(); });
        QObject::connect(activityAction(), &QAction::toggled, this, [this](bool on) {
            if (!on)
                broadcaster.send();
        });
        followHelper(nullptr, scene.sceneHelper());
    }

    ~AbstractMaskEditorT() override {
        selectionLocked = true;
        while (!frameTools.empty())
            frameTools.pop_back();
    }

    void load() override {
        if (!currentClip())
            return;
        load(dynamic_cast<const Mask*>(getCurrentEffect()));
    }

    // Shows `mask`, or the default mask without one; nothing when the scene
    // shows it already.
    void load(const Mask* mask) {
        if (validateCache(mask))
            return;
        std::size_t selected = cachedMask->frames.empty() ? 0 : cachedMask->frames.size() - 1;
        for (std::size_t i = 0; i < frameTools.size(); ++i)
            if (frameTools[i]->item->isSelected()) {
                selected = i;
                break;
            }
        resetScene();
        for (const Frame& frame : cachedMask->frames)
            addFrame(frame);
        loadPresetUi(*cachedMask);
        if (!frameTools.empty()) {
            const std::size_t shown = std::min(selected, frameTools.size() - 1);
            frameTools[shown]->item->setSelected(true);
            loadFrameUi(frameTools[shown]->frame);
        }
        sceneEditor().scheduleBackground();
    }

    void apply() override {
        const Timeline::Clip* clip = currentClip();
        const Editor::Object* session = editor();
        if (!clip || frameTools.empty() || !session || !session->engine)
            return;
        Mask* mask = store();
        broadcaster.value = *mask;
        broadcaster.pending = true;
        // The clip's owner keeps only the last mask of a kind.
        session->engine->agent(session)->clipChange(clip)->effects.push_back(mask);
    }

    void reset() override {
        loadPresetUi(Mask());
        loadFrameUi(Frame());
        cachedMask.reset();
        resetScene();
    }

    // True when the scene shows `mask`; otherwise the scene's mask becomes
    // a copy of it, or the default mask without one.
    bool validateCache(const Mask* mask) const {
        if (mask && cachedMask && *cachedMask == *mask)
            return true;
        cachedMask.reset(mask ? new Mask(*mask) : provideDefaultEffect());
        return false;
    }

    // A mask of one default frame.
    Mask* provideDefaultEffect() const {
        auto* mask = new Mask;
        mask->frames.push_back(Frame());
        return mask;
    }

    // The mask the scene and the panel show; null without frames.
    Mask* store() {
        if (frameTools.empty())
            return nullptr;
        auto* mask = new Mask;
        storePresetUi(*mask);
        for (const auto& tool : frameTools) {
            tool->frame.transform = Types::Transform::fromQTransform(tool->tool.transform());
            mask->frames.push_back(tool->frame);
        }
        validateCache(mask);
        return mask;
    }

    void resetScene() {
        selectionLocked = true;
        while (!frameTools.empty())
            frameTools.pop_back();
        selectionLocked = false;
        handleSelectionChanges();
        updateAddRemoveState();
    }

    void addFrame(const Frame& frame) {
        SceneHelper* helper = sceneEditor().sceneHelper();
        if (!helper)
            return;
        auto* item = new FrameItem;
        item->setRect(helper->scene()->sceneRect());
        item->setStylingObject(helper->stylingObject());
        auto tool = std::make_unique<FrameTool>(frame, item, this);
        tool->tool.load(helper, item, frame.transform.toQTransform());
        QObject::connect(&tool->tool, &PipSceneTool::changed, this, &AbstractSceneTool::scheduleApply);
        frameTools.push_back(std::move(tool));
        updateAddRemoveState();
    }

    QList<QGraphicsItem*> currentSelection() const {
        const SceneHelper* helper = sceneEditor().sceneHelper();
        return helper && helper->scene() ? helper->scene()->selectedItems() : QList<QGraphicsItem*>();
    }

    void addNewFrame() override {
        addFrame(Frame());
        for (const auto& tool : frameTools)
            tool->item->setSelected(false);
        if (!frameTools.empty())
            frameTools.back()->item->setSelected(true);
        scheduleApply();
    }

    void removeSelected() override {
        const QList<QGraphicsItem*> selection = currentSelection();
        if (selection.isEmpty())
            return;
        const auto kept = std::stable_partition(frameTools.begin(), frameTools.end(),
                                                [&](const auto& tool) { return !selection.contains(tool->item); });
        selectionLocked = true;
        frameTools.erase(kept, frameTools.end());
        selectionLocked = false;
        handleSelectionChanges();
        if (frameTools.empty()) {
            clear();
            done();
        } else {
            frameTools.back()->item->setSelected(true);
            scheduleApply();
        }
        updateAddRemoveState();
    }

    void handleSelectionChanges() {
        if (selectionLocked)
            return;
        FrameTool* current = selectedTool();
        enableFrameUi(current != nullptr);
        if (current)
            loadFrameUi(current->frame);
        for (const auto& tool : frameTools) {
            tool->item->setHighlight(tool.get() == current);
            tool->item->update();
        }
        updateAddRemoveState();
    }

    void updateAddRemoveState() {
        const Editor::Object* session = editor();
        const bool active = session && session->enabled && !session->clips.empty();
        emit canAdd(active && frameTools.size() < MAX_FRAMES);
        emit canRemove(active && currentSelection().size() == 1);
    }

    std::size_t frameCount() const { return frameTools.size(); }

    // Applies `change` to the one selected frame and shows it; dropped
    // without one, and while the controls are being loaded (showing a
    // frame's rounded values must not change the mask).
    void changeCurrentFrame(const std::function<void(Frame&)>& change) {
        FrameTool* current = selectedTool();
        if (!current || uiLoading)
            return;
        change(current->frame);
        loadFrameUi(current->frame);
        scheduleApply();
    }

protected:
    struct FrameTool {
        FrameTool(const Frame& frame, FrameItem* item, QObject* parent)
            : frame(frame), item(item), tool(PipSceneTool::ScaleOnly, parent) {}
        Frame frame;
        // Held by the tool, which hands it to the scene for deletion.
        FrameItem* item;
        PipSceneTool tool;
    };

    // Set while the hooks write values into the controls.
    bool uiLoading = false;

    virtual void loadPresetUi(const Mask& mask) = 0;
    virtual void storePresetUi(Mask& mask) = 0;
    virtual void loadFrameUi(const Frame& frame) = 0;
    virtual void enableFrameUi(bool enabled) = 0;

    // A change of a mask-wide control.
    void scheduleUnlessLoading() {
        if (!uiLoading)
            scheduleApply();
    }

    // The frame whose item is the one selected item; null otherwise.
    FrameTool* selectedTool() const {
        const QList<QGraphicsItem*> selection = currentSelection();
        if (selection.size() != 1)
            return nullptr;
        for (const auto& tool : frameTools)
            if (tool->item == selection.front())
                return tool.get();
        return nullptr;
    }

private:
    void followHelper(SceneHelper* previous, SceneHelper* current) {
        if (previous && previous->scene())
            QObject::disconnect(previous->scene(), &QGraphicsScene::selectionChanged, this, nullptr);
        if (current && current->scene())
            QObject::connect(current->scene(), &QGraphicsScene::selectionChanged, this,
                             [this] { handleSelectionChanges(); });
    }

    // The clip behind the frames, with the mask being edited before the clip
    // has it.
    std::unique_ptr<Types::Image> background(const Timeline::Clip* clip) {
        if (!clip || !clip->previewRange)
            return nullptr;
        std::set<std::string> excluded = {Effect::Group::GroupPip, Effect::Id::Opacity, Effect::Id::FixVertVideo};
        std::deque<std::unique_ptr<const Effect::Object>> added;
        if (!getCurrentEffect() && cachedMask) {
            Serialize::Cloner cloner;
            added.emplace_back(cloner.clone(cachedMask.get()));
            excluded.insert(cachedMask->id);
        }
        std::unique_ptr<const Types::Image> image =
            requestSnapshot(clip->previewRange, SceneEditor::clipEditTime(clip), false, excluded, std::move(added),
                            Composition::RangeSnapshotRequest::TransformationLevel(0));
        return image ? std::make_unique<Types::Image>(*image) : nullptr;
    }

    std::vector<std::unique_ptr<FrameTool>> frameTools;
    mutable std::unique_ptr<Mask> cachedMask;
    bool selectionLocked = false;
    Statistics::BroadcastingHelper<Mask> broadcaster;
};
