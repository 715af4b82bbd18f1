#pragma once

#include <interface/Editor/Details/ObjectViewBase.h>
#include <interface/Editor/Engine.h>
#include <interface/Timeline/View.h>
#include <util/Scheduler.h>

#include <list>
#include <map>
#include <set>

namespace Editor {

// The owner of every editing session. It follows the clips and the clip
// selection of each timeline a session edits, and decides when a session's
// worker loads its controls from the model, writes them back and drops
// what it shows: a selection (or a change the tool asks for) loads at once,
// a model change on the next event-loop turn, and applies are coalesced
// for 100 ms. A worker that writes the model during its apply is not
// reloaded by its own change, and one that sets its controls during a load
// or reset cannot schedule an apply. GUI thread only; the controller never
// deletes a session.
class Controller : public Details::ObjectViewBase, public Timeline::View, public Engine {
public:
    enum class ChangeReason { TimelineChanged, ClipChanged, SelectionChanged, EditorChanged };

    Controller();
    ~Controller() override;

    bool isLoadScheduled(const Object* session) const override;
    bool isApplyScheduled(const Object* session) const override;
    void discardApply(const Object* session) override;
    void discardLoad(const Object* session) override;
    // Ignored for a disabled session or one without clips, and while its
    // worker loads or resets.
    void scheduleApply(const Object* session) override;
    void applyNow(const Object* session) override;
    Timeline::View* agent(const Object* session) override;

    // Whether a scheduled call may still reach the session's worker.
    bool isRunnable(const Object* session) const;
    // The scheduled calls: every session of the set, once.
    void scheduledLoad();
    void scheduledApply();

protected:
    // The owner's answers for sessions.
    void addRequested(Object* session) override;
    void changeRequested(Object* session, Object* edited) override;
    void removeRequested(Object* session) override;

    // The followed timelines, their clips and selections.
    using Timeline::View::timelineChanged;
    // The clips that join or leave with a change of the timeline start or
    // end without a trigger of their own: the timeline's one follows.
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                         const Timeline::Object* after) override;
    void timelineChanged(const Timeline::Object* timeline) override;
    using Timeline::View::clipChanged;
    // Every addition, change and removal of a clip, except a change that
    // only brings the clip a new preview: it is no edit of the clip.
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override;
    void clipChanged(const Timeline::Clip* clip) override;
    void selectionChanged(const Selection::Set<Timeline::Clip>* selection) override;

private:
    void linkTimeline(const Object* session, const Timeline::Object* timeline);
    void unlinkTimeline(const Object* session, const Timeline::Object* timeline);
    void editorTrigger(const Timeline::Object* timeline, ChangeReason reason);
    // Offers the session the clips of `edited` that its timeline holds, or
    // `held` when the caller found those already.
    void processPreChange(const Object* session, Object* edited, ChangeReason reason,
                          const std::set<const Timeline::Clip*>* held = nullptr);
    void processPostChange(const Object* session, ChangeReason reason);
    // Runs one worker call with the session's flag set; the flag is cleared
    // however the call ends.
    template <class Call>
    void locked(std::map<const Object*, bool>& locks, const Object* session, Call call);
    static bool isLocked(const std::map<const Object*, bool>& locks, const Object* session);

    std::map<const Timeline::Object*, std::list<const Object*>> editorsOfTimeline;
    // The clip change being reported only brings a new preview.
    bool previewOnly_ = false;
    // Set while the clips of a timeline's change start or end.
    bool clipsMoving_ = false;
    std::set<const Object*> scheduledLoads;
    std::set<const Object*> scheduledApplies;
    std::map<const Object*, bool> loadLocks;
    std::map<const Object*, bool> applyLocks;
    std::map<const Object*, bool> resetLocks;
    // Set while the agent starts or stops following a timeline: the hooks
    // that run then are no changes of the model.
    bool following_ = false;
    // Counts the triggers begun: one that runs inside another's walk makes
    // the outer one look at the selection again.
    unsigned long triggers_ = 0;
    Korvel::Util::Scheduler<Controller> loadScheduler{this, &Controller::scheduledLoad, 0};
    Korvel::Util::Scheduler<Controller> applyScheduler{this, &Controller::scheduledApply, 100};
};

}  // namespace Editor
