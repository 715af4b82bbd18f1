#pragma once

#include <interface/State/View.h>
#include <interface/Timeline/View.h>

#include <QtWidgets/QDialog>

#include <memory>

class QEvent;
class QShowEvent;
class QTime;

namespace Transition {
enum class OverlapStrategy : int;
}

// The properties of the transition that a clip of the project timeline
// carries: its duration (for this transition or for all of them), its
// overlap strategy, the defaults and its removal. Every edit reaches the
// timeline while the dialog is open, at most once per 200 ms burst, inside
// one undo transaction that OK commits and any other ending rolls back.
// One dialog serves the main window for its whole life. GUI thread only.
class TransitionSettingsDialog : public QDialog,
                                 private Timeline::View,
                                 private State::View<Timeline::Object> {
    Q_OBJECT

public:
    explicit TransitionSettingsDialog(QWidget* parent = nullptr);
    ~TransitionSettingsDialog() override;

    // Follows this timeline instead of the one followed so far. Needed
    // before any other call.
    void setTimeline(const Timeline::Object* timeline);

public slots:
    // Runs the dialog modally over the clip's transition.
    void showTransitionInspector(const Timeline::Clip* clip);
    void restoreDefaults();
    void changeTransitionDuration(const QTime& time);
    void removeTransition();
    void applyTransitionDurationToAll();
    // Shows the timeline's values again; closes as accepted once no
    // inspected clip has a transition.
    void updateInspector();
    void showStrategyTooltip();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void timelineChanged() override;
    using Timeline::View::timelineChanged;

    // Sends the pending edits to the timeline.
    void applySettings();
    void fillTransitionBlock();
    void setTransitionStrategy(const Timeline::Clip* clip, Transition::OverlapStrategy strategy);
    void resetDialogState();
    // Notes the control as changed and asks for an apply; not while the
    // dialog fills its controls itself.
    void recordChange(QObject* control);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
