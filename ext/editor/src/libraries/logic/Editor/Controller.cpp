#include "logic/Editor/Controller.h"

#include <interface/Editor/Object.h>
#include <interface/Editor/Worker.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTimings.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/PreviewChange.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Editor {

namespace {

using Sessions = Message::View<Object>;

bool isLive(const Object* session) { return session->enabled && !session->clips.empty(); }

bool isWired(const Object* session) { return session->timeline && session->worker && session->engine; }

// The clips that the timeline holds.
std::set<const Timeline::Clip*> heldClips(const std::set<const Timeline::Clip*>& clips,
                                          const Timeline::Object& timeline) {
    std::set<const Timeline::Clip*> found;
    Timeline::forEachTiming(clips, timeline, [&found](const Timeline::Clip* clip, const Timeline::ClipTiming* timing) {
        if (timing)
            found.emplace_hint(found.end(), clip);
    });
    return found;
}

}  // namespace

Controller::Controller() : PubSub::Agent("Editor::Controller") {
    Sessions::owner.adder.subscribeAll(Sessions::typeName());
}

Controller::~Controller() {
    // The sessions still owned end here: their views hear the removal.
    while (!Sessions::objects.empty()) {
        if (Object* session = Sessions::objects.begin()->second)
            removeRequested(session);
        else
            Sessions::objects.erase(Sessions::objects.begin());
    }
}

bool Controller::isLoadScheduled(const Object* session) const { return scheduledLoads.count(session) != 0; }

bool Controller::isApplyScheduled(const Object* session) const { return scheduledApplies.count(session) != 0; }

void Controller::discardApply(const Object* session) { scheduledApplies.erase(session); }

void Controller::discardLoad(const Object* session) { scheduledLoads.erase(session); }

void Controller::scheduleApply(const Object* session) {
    if (!session || !isLive(session) || isLocked(loadLocks, session) || isLocked(resetLocks, session))
        return;
    scheduledApplies.insert(session);
    applyScheduler.schedule();
}

void Controller::applyNow(const Object* session) {
    if (scheduledApplies.erase(session) && isRunnable(session))
        locked(applyLocks, session, [session] { session->worker->onApply(); });
}

Timeline::View* Controller::agent(const Object*) { return this; }

bool Controller::isRunnable(const Object* session) const {
    // A timeline removed since the call was scheduled is gone, and its clips
    // with it.
    return editorIsOwned(session) && isLive(session) && timelineIsObserved(session->timeline);
}

void Controller::scheduledLoad() {
    const std::set<const Object*> sessions = std::exchange(scheduledLoads, {});
    for (const Object* session : sessions)
        if (isRunnable(session))
            locked(loadLocks, session, [session] { session->worker->onLoad(); });
}

void Controller::scheduledApply() {
    const std::set<const Object*> sessions = std::exchange(scheduledApplies, {});
    for (const Object* session : sessions)
        if (isRunnable(session))
            locked(applyLocks, session, [session] { session->worker->onApply(); });
}

void Controller::addRequested(Object* session) {
    session->engine = this;
    Sessions::addRequested(session);
    linkTimeline(session, session->timeline);
}

void Controller::changeRequested(Object* session, Object* edited) {
    if (session->timeline != edited->timeline) {
        unlinkTimeline(session, session->timeline);
        linkTimeline(session, edited->timeline);
    }
    processPreChange(session, edited, ChangeReason::EditorChanged);
    Sessions::changeRequested(session, edited);
    processPostChange(session, ChangeReason::EditorChanged);
}

void Controller::removeRequested(Object* session) {
    unlinkTimeline(session, session->timeline);
    discardLoad(session);
    discardApply(session);
    Sessions::removeRequested(session);
    loadLocks.erase(session);
    applyLocks.erase(session);
    resetLocks.erase(session);
    // The session was handed over with its add request: it ends here.
    delete session;
}

void Controller::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                                 const Timeline::Object* after) {
    const bool was = std::exchange(clipsMoving_, true);
    Timeline::View::timelineChanged(timeline, before, after);
    clipsMoving_ = was;
}

void Controller::timelineChanged(const Timeline::Object* timeline) {
    editorTrigger(timeline, ChangeReason::TimelineChanged);
}

void Controller::clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) {
    previewOnly_ = Timeline::isPreviewChange(*old, *clip);
}

void Controller::clipChanged(const Timeline::Clip* clip) {
    if (std::exchange(previewOnly_, false) || clipsMoving_)
        return;
    editorTrigger(timelineOf(clip), ChangeReason::ClipChanged);
}

void Controller::selectionChanged(const Selection::Set<Timeline::Clip>* selection) {
    editorTrigger(timelineOf(selection), ChangeReason::SelectionChanged);
}

void Controller::linkTimeline(const Object* session, const Timeline::Object* timeline) {
    if (!timeline)
        return;
    auto& linked = editorsOfTimeline[timeline];
    linked.push_back(session);
    if (linked.size() != 1)
        return;
    const bool was = std::exchange(following_, true);
    timelineObserve(timeline);
    following_ = was;
}

void Controller::unlinkTimeline(const Object* session, const Timeline::Object* timeline) {
    if (!timeline)
        return;
    const auto found = editorsOfTimeline.find(timeline);
    if (found == editorsOfTimeline.end())
        return;
    found->second.remove(session);
    if (!found->second.empty())
        return;
    editorsOfTimeline.erase(found);
    if (timelineIsObserved(timeline)) {
        const bool was = std::exchange(following_, true);
        timelineForget(timeline);
        following_ = was;
    }
}

void Controller::editorTrigger(const Timeline::Object* timeline, ChangeReason reason) {
    ++triggers_;
    if (following_ || !timeline)
        return;
    const auto found = editorsOfTimeline.find(timeline);
    if (found == editorsOfTimeline.end())
        return;
    // A worker's call may link or unlink sessions: walk a snapshot and skip
    // those that left meanwhile.
    const std::vector<const Object*> linked(found->second.begin(), found->second.end());
    // Every session is offered the same selected clips: found once, and
    // again after a worker's call changed the model.
    const bool selecting = reason == ChangeReason::SelectionChanged;
    std::set<const Timeline::Clip*> selected;
    unsigned long foundAt = triggers_ - 1;
    for (const Object* session : linked) {
        if (selecting && foundAt != triggers_) {
            foundAt = triggers_;
            selected = timeline->selection ? heldClips(timeline->selection->items, *timeline)
                                           : std::set<const Timeline::Clip*>{};
        }
        const auto now = editorsOfTimeline.find(timeline);
        if (now == editorsOfTimeline.end() ||
            std::find(now->second.begin(), now->second.end(), session) == now->second.end())
            continue;
        if (isLocked(applyLocks, session))
            continue;
        Object edited(*session);
        processPreChange(session, &edited, reason, selecting ? &selected : nullptr);
        Sessions::doChange(session, &edited);
        processPostChange(session, reason);
    }
}

void Controller::processPreChange(const Object* session, Object* edited, ChangeReason reason,
                                  const std::set<const Timeline::Clip*>* held) {
    if (!isWired(session) || !isWired(edited))
        return;
    const bool applyWasScheduled = isApplyScheduled(session);
    discardApply(session);
    discardLoad(session);

    // Clips that left the timeline may be gone: the worker never sees them.
    std::set<const Timeline::Clip*> proposed = held ? *held : heldClips(edited->clips, *edited->timeline);
    session->worker->filterClips(proposed);
    edited->clips = session->worker->canAccept(proposed) ? std::move(proposed) : std::set<const Timeline::Clip*>{};

    if (!isLive(session))
        return;
    if (edited->enabled && edited->clips == session->clips)
        return;
    const bool userChoice = reason == ChangeReason::SelectionChanged || reason == ChangeReason::EditorChanged;
    if (userChoice && applyWasScheduled) {
        const auto& onTimeline = std::as_const(session->timeline->clips);
        const bool present = std::all_of(session->clips.begin(), session->clips.end(),
                                         [&](const Timeline::Clip* clip) { return onTimeline.count(clip) != 0; });
        if (present)
            locked(applyLocks, session, [session] { session->worker->onApply(); });
    }
    locked(resetLocks, session, [session] { session->worker->onReset(); });
}

void Controller::processPostChange(const Object* session, ChangeReason reason) {
    if (!isWired(session) || !isLive(session) || isLocked(applyLocks, session))
        return;
    if (reason == ChangeReason::TimelineChanged || reason == ChangeReason::ClipChanged) {
        scheduledLoads.insert(session);
        loadScheduler.schedule();
        return;
    }
    locked(loadLocks, session, [session] { session->worker->onLoad(); });
}

template <class Call>
void Controller::locked(std::map<const Object*, bool>& locks, const Object* session, Call call) {
    // Cleared by key: the call may remove the session and its entries.
    struct Flag {
        std::map<const Object*, bool>& locks;
        const Object* session;
        bool was;
        ~Flag() {
            const auto entry = locks.find(session);
            if (entry != locks.end())
                entry->second = was;
        }
    } flag{locks, session, std::exchange(locks[session], true)};
    call();
}

bool Controller::isLocked(const std::map<const Object*, bool>& locks, const Object* session) {
    const auto entry = locks.find(session);
    return entry != locks.end() && entry->second;
}

}  // namespace Editor
