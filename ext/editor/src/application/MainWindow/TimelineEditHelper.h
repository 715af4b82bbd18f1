#pragma once

#include "MainWindow/MainWindow.h"

#include <interface/Serialize/ObjectId.h>

#include <QtCore/QObject>

#include <set>
#include <vector>

namespace Action {
class ControlAvailabilityController;
}
namespace EditorCollection {
class ContextMenuController;
}
namespace Timeline {
class Clip;
}
class DragAndDropHandler;
class PlayerControlPanel;
class PlayerEditWidget;
class PlayerView;
class SceneHelper;
class TimelineWidget;
class TransitionSettingsDialog;
class WorkspaceWidget;

// Wires the editing widgets of the main window to each other: which tool
// page opens and which clip the player's editor takes when clips are to be
// edited from the timeline, a drop, the collections' context menu or a
// double click on the player; an edit on the player's canvas is one undo
// step per segment; a timeline gesture rests editing and the project
// actions until it ends. Everything runs inside signal deliveries on the
// GUI thread.
class MainWindow::TimelineEditHelper : public QObject {
public:
    TimelineEditHelper(MainWindow* window, TimelineProvider* provider, TimelineWidget* timeline,
                       PlayerEditWidget* playerEdit, WorkspaceWidget* workspace, PlayerControlPanel* controlPanel,
                       Action::ControlAvailabilityController* availability, TransitionSettingsDialog* transitions,
                       SceneHelper* scene, DragAndDropHandler* dragAndDrop,
                       EditorCollection::ContextMenuController* contextMenu, PlayerView* playerView);

    // The transition last selected on the timeline while it still lies
    // there, else the tools of the selected clips.
    void editSelection();
    // The audio tools; a lone video with a sound of its own gives way to
    // that sound, which they then edit.
    void editAudio();
    // Undoes one step of the project, noting whether the player's editor
    // had a clip open.
    void undo();
    // Redoes one step; when the player's editor had a clip open as that step
    // was undone, the lone clip the redo selects opens there again.
    void redo();

private:
    using ClipSet = std::set<const Timeline::Clip*>;

    // Opens the clip tools for the clips; a lone overlay or
    // picture-in-picture clip goes into the player's editor.
    void edit(const ClipSet& clips);
    void editClip(const Timeline::Clip* clip);
    // The overlay under the playhead, titles track first.
    void editOverlayAtPlayhead();
    void openInPlayer(const Timeline::Clip* clip);

    TimelineProvider* provider_;
    PlayerEditWidget* playerEdit_;
    WorkspaceWidget* workspace_;
    PlayerControlPanel* controlPanel_;
    TransitionSettingsDialog* transitions_;
    // Found by its identity: the clip may be gone, and another made at its
    // address.
    Serialize::ObjectId lastTransition_;
    // For each undone step that can still be redone, newest last: whether
    // the player's editor had a clip open before its undo.
    std::vector<bool> editedBeforeUndo_;
};
