#include "MainWindow/TimelineEditHelper.h"

#include "MainWindow/ControlAvailabilityController.h"
#include "MainWindow/TimelineProvider.h"

#include <dialogs/TransitionSettingsDialog.h>
#include <handlers/DragAndDropHandler.h>
#include <stagetools/SceneHelper.h>
#include <view/Canvas/CanvasEditor.h>
#include <view/Canvas/PlayerEditWidget.h>
#include <view/Collection/ContextMenuController.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Playback/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

MainWindow::TimelineEditHelper::TimelineEditHelper(
    MainWindow* window, TimelineProvider* provider, TimelineWidget* timeline, PlayerEditWidget* playerEdit,
    WorkspaceWidget* workspace, PlayerControlPanel* controlPanel, Action::ControlAvailabilityController* availability,
    TransitionSettingsDialog* transitions, SceneHelper* scene, DragAndDropHandler* dragAndDrop,
    EditorCollection::ContextMenuController* contextMenu, PlayerView* playerView)
    : QObject(window),
      provider_(provider),
      playerEdit_(playerEdit),
      workspace_(workspace),
      controlPanel_(controlPanel),
      transitions_(transitions) {
    connect(
        timeline, &TimelineWidget::transitionSelected, this,
        [this, availability](const Timeline::Clip* clip) {
            availability->setTransitonSelected(clip != nullptr);
            if (clip)
                lastTransition_ = clip->GetObjectId();
        },
        Qt::DirectConnection);
    connect(timeline, &TimelineWidget::transitionInspectorRequested, transitions,
            &TransitionSettingsDialog::showTransitionInspector);
    // A timeline gesture rests editing and the project until it ends.
    connect(timeline, &TimelineWidget::editStarted, scene, [scene] { scene->setSceneBackground(QPixmap()); });
    connect(
        timeline, &TimelineWidget::editStarted, this,
        [availability] {
            availability->setEditingEnabled(false);
            availability->setProjectActionsEnabled(false);
        },
        Qt::DirectConnection);
    connect(
        timeline, &TimelineWidget::editFinished, this,
        [availability] {
            availability->setEditingEnabled(true);
            availability->setProjectActionsEnabled(true);
        },
        Qt::DirectConnection);

    // Each segment of an edit on the player's canvas is one undo step.
    connect(playerEdit, &PlayerEditWidget::editStarted, this, [provider] { provider->startTransaction(); });
    connect(playerEdit, &PlayerEditWidget::editRestarted, this, [provider] {
        provider->commitTransaction();
        provider->startTransaction();
    });
    connect(playerEdit, &PlayerEditWidget::editFinished, this, [provider] { provider->commitTransaction(); });
    connect(playerEdit, &PlayerEditWidget::editFinished, timeline, &TimelineWidget::focusRequested);
    connect(playerEdit, &PlayerEditWidget::undoRequested, window, &MainWindow::executeUndo);

    connect(timeline, &TimelineWidget::clipEditRequested, this, &TimelineEditHelper::editClip);
    // The window's slot shows the project before the edit rule runs.
    connect(dragAndDrop, &DragAndDropHandler::editRequested, window, &MainWindow::showProjectComposition);
    connect(dragAndDrop, &DragAndDropHandler::editRequested, this,
            [this](const Timeline::Clip* clip) { edit({clip}); });
    connect(contextMenu, &EditorCollection::ContextMenuController::editRequested, window,
            &MainWindow::showProjectComposition);
    connect(contextMenu, &EditorCollection::ContextMenuController::editRequested, this,
            [this](const Timeline::Clip* clip) { edit({clip}); });
    connect(contextMenu, &EditorCollection::ContextMenuController::itemAdded, timeline,
            &TimelineWidget::focusRequested);
    connect(playerView, &PlayerView::mouseDoubleClicked, this, &TimelineEditHelper::editOverlayAtPlayhead);
}

void MainWindow::TimelineEditHelper::edit(const ClipSet& clips) {
    ClipSet overlays;
    ClipSet pictureInPicture;
    ClipSet others;
    for (const Timeline::Clip* clip : clips) {
        if (!clip || !clip->timeline)
            continue;
        const auto timing = clip->timeline->clips.find(clip);
        if (clip->overlay)
            overlays.insert(clip);
        else if (timing != clip->timeline->clips.end() && timing->second.track == TrackTypes::OverlayVideo)
            pictureInPicture.insert(clip);
        else
            others.insert(clip);
    }
    if (!others.empty() || !pictureInPicture.empty()) {
        workspace_->gotoTool(Tool::GeneralVideo);
        if (pictureInPicture.size() == 1)
            openInPlayer(*pictureInPicture.begin());
    }
    // Opened last, an overlay is what the editor keeps.
    if (overlays.size() == 1)
        openInPlayer(*overlays.begin());
}

void MainWindow::TimelineEditHelper::editSelection() {
    const Timeline::Object* timeline = provider_->timeline();
    if (!lastTransition_.isNull())
        for (const auto& entry : timeline->clips)
            if (entry.first->GetObjectId() == lastTransition_ && entry.first->transition) {
                transitions_->showTransitionInspector(entry.first);
                return;
            }
    if (timeline->selection)
        edit(timeline->selection->items);
}

void MainWindow::TimelineEditHelper::editAudio() {
    const Timeline::Object* timeline = provider_->timeline();
    if (timeline->selection && timeline->selection->items.size() == 1) {
        const Timeline::Clip* chosen = *timeline->selection->items.begin();
        for (const auto& [clip, link] : timeline->links)
            if (link.master == chosen && timeline->clips.at(clip).track == TrackTypes::LinkedAudio) {
                provider_->selectItem(clip);
                break;
            }
    }
    workspace_->gotoTool(Tool::GeneralAudio);
}

void MainWindow::TimelineEditHelper::undo() {
    const bool couldUndo = provider_->canUndo();
    const bool couldRedo = provider_->canRedo();
    CanvasEditor* editor = playerEdit_->currentEditor();
    const bool edited = editor && editor->clip();
    provider_->executeUndo();
    // Steps that can't be redone any more take their notes with them.
    if (!couldRedo)
        editedBeforeUndo_.clear();
    // A step was undone when there was one, or when the redo list came about
    // (an edit still pending is committed first, then undone).
    if (provider_->canRedo() && (couldUndo || !couldRedo))
        editedBeforeUndo_.push_back(edited);
}

void MainWindow::TimelineEditHelper::redo() {
    const bool redoing = provider_->canRedo() && !editedBeforeUndo_.empty();
    const bool edited = redoing && editedBeforeUndo_.back();
    if (redoing)
        editedBeforeUndo_.pop_back();
    provider_->executeRedo();
    const ClipSet selected = provider_->selectedItems();
    if (edited && selected.size() == 1)
        openInPlayer(*selected.begin());
}

void MainWindow::TimelineEditHelper::editClip(const Timeline::Clip* clip) {
    if (!clip)
        return;
    if (clip->type == Timeline::Clip::Audio)
        workspace_->gotoTool(Tool::GeneralAudio);
    else
        edit({clip});
}

void MainWindow::TimelineEditHelper::editOverlayAtPlayhead() {
    const Timeline::Object* timeline = provider_->timeline();
    const long long position = provider_->markerPosition();
    ClipSet clips = timeline->clipsAt(TrackTypes::Titles, position);
    // Overlays added while the main track was empty land on it.
    if (clips.empty())
        clips = timeline->clipsAt(TrackTypes::MainVideo, position);
    const Timeline::Clip* chosen = nullptr;
    int level = 0;
    for (const Timeline::Clip* clip : clips) {
        if (clip->type != Timeline::Clip::Overlay)
            continue;
        const int own = timeline->clips.at(clip).trackLevel;
        if (!chosen || own > level) {
            chosen = clip;
            level = own;
        }
    }
    if (!chosen)
        return;
    provider_->selectItem(chosen);
    openInPlayer(chosen);
}

void MainWindow::TimelineEditHelper::openInPlayer(const Timeline::Clip* clip) {
    const Playback::Object* playback = controlPanel_->playback();
    if (playback && playback->state == Playback::Object::Playing)
        controlPanel_->stop();
    playerEdit_->edit(clip);
}
