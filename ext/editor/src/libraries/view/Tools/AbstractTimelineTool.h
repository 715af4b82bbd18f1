#pragma once

#include "ToolPanel.h"

#include <functional>
#include <memory>
#include <set>

namespace Editor {
class Object;
}
namespace Timeline {
class Object;
}

// A tool panel that edits the selected clips of a timeline which pass its
// clip filter, in an editing session of its own. The panel is enabled
// exactly while the session has clips. The editing controller calls
// load(), apply() and reset() for the session.
class AbstractTimelineTool : public ToolPanel {
    Q_OBJECT
public:
    enum ActivityPolicy {
        // The session is enabled only while the activity action is checked.
        FollowActivity = 0,
        // The session is enabled from the start; the activity action is unused.
        AlwaysActive = 1,
    };
    using ClipFilter = std::function<void(std::set<const Timeline::Clip*>&, const Timeline::Object*)>;

    AbstractTimelineTool(QWidget* parent, ClipFilter filter, ActivityPolicy policy);
    ~AbstractTimelineTool() override;

    // Points the session at the timeline.
    void setTimeline(const Timeline::Object* timeline);
    // The session; null once the editing controller has removed it.
    const Editor::Object* editor() const override;

public slots:
    virtual void load() = 0;
    virtual void apply() = 0;
    virtual void reset() = 0;
    // Asks for the session's apply and reports the work done.
    void doneApply();

signals:
    // Every change of the session: its new state, then the previous one.
    void editorChanged(const Editor::Object* to, const Editor::Object* from);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
