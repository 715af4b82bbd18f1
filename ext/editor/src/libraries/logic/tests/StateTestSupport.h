#pragma once

// A view that asks the project state controller for a timeline's state
// object and sends it the state requests, a timeline that such a view
// follows, and a text of a timeline's whole state for comparing the states
// around undo and redo.

#include "FileOwner.h"
#include "TimelineTestSupport.h"

#include <logic/State/Controller.h>

#include <interface/Report/Messages.h>
#include <interface/Report/Reporter.h>
#include <interface/State/LoadStateView.h>
#include <interface/State/Object.h>
#include <interface/Types/String.h>
#include <interface/State/View.h>
#include <interface/Timeline/Object.h>

#include <QtCore/QTemporaryDir>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Serialize {
class ISerializable;
}
namespace Timeline {
class Clip;
}

namespace StateTests {

class StateRequester : public State::View<Timeline::Object> {
public:
    StateRequester() : PubSub::Agent("StateRequester") {}
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
};

// Four clips on a timeline that the state controller follows over a real
// timeline controller, placed before it is followed: main clips A (0 to
// 4 s) and B (4 to 7 s), A's linked audio a and a title T that follows A
// by 1 s. Media files added to the timeline go to `files`.
class FollowedTimeline {
public:
    FollowedTimeline();
    ~FollowedTimeline();
    FollowedTimeline(const FollowedTimeline&) = delete;
    FollowedTimeline& operator=(const FollowedTimeline&) = delete;

    const Timeline::Clip* clip(char id) const { return clips.at(id); }
    // Control back in the event loop: the burst becomes one step.
    void turn() { controller.commitScheduledCommands(); }

    QTemporaryDir dir;
    TestSupport::FileOwner files;
    Timeline::Controller timelines;
    State::Controller controller{false, QStringLiteral("rmpj"), dir.path()};
    TimelineTests::Requester requester;
    StateRequester states;
    Timeline::Object* timeline = nullptr;
    TimelineTests::Clips clips;
    State::Object<Timeline::Object> state;
};

// The main window's part of a load: sees the load state, answers with
// replacement paths and finishes or aborts.
class LoadWindow : public State::LoadStateView<Timeline::Object>, public PubSub::Subscriber<Report::Error> {
public:
    LoadWindow() : PubSub::Agent("Window") {
        Message::View<State::LoadState<Timeline::Object>>::observeAll();
        PubSub::Subscriber<Report::Error>::subscribe(Report::Reporter::globalReport());
    }

    void loadStateAdded(const State::LoadState<Timeline::Object>* state) override {
        current = state;
        added = *state;
        missing.clear();
        for (const auto& entry : state->invalidPath2updatedPath)
            missing.insert(entry.first->toStdString());
    }
    void loadStateRemoved(const State::LoadState<Timeline::Object>* state) override {
        removed = *state;
        ++removals;
        current = nullptr;
    }
    void notify(const Report::Error& error) override { faults.push_back(error.text->toStdString()); }
    // Why the added load failed; empty when it did not.
    std::string failure() const { return added.failure ? added.failure->toStdString() : std::string(); }

    // Replaces `from` by `to` (empty: no replacement) and finishes, or aborts.
    void answer(const std::map<std::string, std::string>& replacements, bool finish = true);

    const State::LoadState<Timeline::Object>* current = nullptr;
    State::LoadState<Timeline::Object> added;
    State::LoadState<Timeline::Object> removed;
    int removals = 0;
    std::set<std::string> missing;
    std::vector<std::string> faults;
    std::deque<Types::String> strings;
};

// Runs the deferred deletions: a finished load applies.
void settle();

// An object's archive with object ids numbered in order of appearance, so
// that new objects of equal content read the same.
std::string archiveOf(const Serialize::ISerializable* object);

// A clip as the archive holds it, without its timeline and file.
std::string partsText(const Timeline::Clip* clip);

// The whole archived state of a timeline, independent of which objects
// carry it: clips by timing and content, links by the clips they join,
// track marks.
std::string describe(const Timeline::Object* timeline);

}  // namespace StateTests
