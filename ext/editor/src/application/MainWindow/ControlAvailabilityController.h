#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace Composition {
class Object;
}
namespace Playback {
class Object;
}
namespace Timeline {
class Object;
}

namespace Action {

// Enables (or, with the property "conditionAction" set to "hide", shows)
// every registered control by the truth of the condition named in its
// "condition" property: the selection, the playhead, the undo state, the
// player's placement, a running voice-over and a shown tutorial. Changes
// only mark the names they touch; one pass in the next event-loop turn
// recomputes the marked names and writes them into their controls. A name
// no rule knows is true; a disabled name is false. GUI thread only.
class ControlAvailabilityController : public QObject {
public:
    explicit ControlAvailabilityController(QObject* parent = nullptr);
    ~ControlAvailabilityController() override;

    // Follows the timeline with its clips, selection and undo state.
    void setTimeline(const Timeline::Object* timeline);
    void setComposition(const Composition::Object* composition);
    void setPlayback(const Playback::Object* playback);

    // Register every menu below the bar; a menu and its actions; one
    // action; each action; a widget and every widget below it.
    void parse(QMenuBar* bar);
    void parse(QMenu* menu);
    void parse(QAction* action);
    void parse(const QList<QAction*>& actions);
    void parse(QWidget* widget);

    // The editing group: selection, clipboard, undo, split and the tools.
    void setEditingEnabled(bool enabled);
    void enableConditions(const QStringList& names);
    void disableConditions(const QStringList& names);
    void setProjectActionsEnabled(bool enabled);
    // Locks editing, the project, the player and the timeline while true.
    void setVoiceOverInProgress(bool inProgress);
    void setTransitonSelected(bool selected);
    void setPlayerFreestanding(bool freestanding);
    // Hides the full-screen and free-standing controls at once while true.
    void setPlayerEmbedded(bool embedded);
    void setPlayerSceneUsed(bool used);
    bool conditionEnabled(const QString& name) const;

    void removeControl(QObject* control);
    // The companion applications' start state changed: the screen
    // recorder ("vessaro") and the video capture application ("tessivo")
    // are enabled while the suite connection can start them, the latter
    // also only from macOS 10.7 on; both are off without a suite
    // connection.
    void handleStartState();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Action
