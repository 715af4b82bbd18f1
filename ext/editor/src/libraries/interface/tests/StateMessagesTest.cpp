#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using TimelineObject = Timeline::Object;
using StateObject = State::Object<TimelineObject>;
using StateView = State::View<TimelineObject>;

const PubSub::Object* routingOf(const TimelineObject* timeline) {
    return timeline;
}

struct Sent {
    std::string message;
    int operation;
    const Types::String* path;
    // The path's text as read during delivery.
    QString pathText;
    long long position;
    const PubSub::Object* routing;
};

// Hears the state requests about every timeline, as the state controller's
// message helper does.
class RequestRecorder : public PubSub::Subscriber<State::SaveLoad<TimelineObject>, State::UndoRedo<TimelineObject>,
                                                  State::CopyPaste<TimelineObject>,
                                                  State::Transaction<TimelineObject>> {
public:
    RequestRecorder() : PubSub::Agent("RequestRecorder") { subscribeAll(typeid(TimelineObject).name()); }
    void notify(const State::SaveLoad<TimelineObject>& m) override {
        sent.push_back({"SaveLoad", m.operation, m.path, m.path ? QString(*m.path) : QString(), 0, m.routingObject()});
    }
    void notify(const State::UndoRedo<TimelineObject>& m) override {
        sent.push_back({"UndoRedo", m.operation, nullptr, {}, 0, m.routingObject()});
    }
    void notify(const State::CopyPaste<TimelineObject>& m) override {
        sent.push_back({"CopyPaste", m.operation, nullptr, {}, m.position, m.routingObject()});
    }
    void notify(const State::Transaction<TimelineObject>& m) override {
        sent.push_back({"Transaction", m.operation, nullptr, {}, 0, m.routingObject()});
    }
    std::vector<Sent> sent;
};

class Requester : public StateView {
public:
    Requester() : PubSub::Agent("Requester") {}
};

TEST(StateViewRequests, EachOperationSendsOneRequestRoutedByTheTimeline) {
    struct Case {
        const char* operation;
        std::function<void(Requester&, const TimelineObject*, const Types::String&)> call;
        const char* message;
        int value;
        bool carriesPath;
        long long position;
    };
    const Case cases[] = {
        {"save", [](Requester& v, auto t, auto& p) { v.save(t, p); }, "SaveLoad", 0, true, 0},
        {"load", [](Requester& v, auto t, auto& p) { v.load(t, p); }, "SaveLoad", 1, true, 0},
        {"prepare", [](Requester& v, auto t, auto&) { v.prepare(t); }, "SaveLoad", 2, false, 0},
        {"ready", [](Requester& v, auto t, auto&) { v.ready(t); }, "SaveLoad", 3, false, 0},
        {"flush", [](Requester& v, auto t, auto&) { v.flush(t); }, "SaveLoad", 5, false, 0},
        {"undo", [](Requester& v, auto t, auto&) { v.undo(t); }, "UndoRedo", 0, false, 0},
        {"redo", [](Requester& v, auto t, auto&) { v.redo(t); }, "UndoRedo", 1, false, 0},
        {"copy", [](Requester& v, auto t, auto&) { v.copy(t); }, "CopyPaste", 0, false, 0},
        {"cut", [](Requester& v, auto t, auto&) { v.cut(t); }, "CopyPaste", 1, false, 0},
        {"paste", [](Requester& v, auto t, auto&) { v.paste(t, 73250); }, "CopyPaste", 2, false, 73250},
        {"startTransaction", [](Requester& v, auto t, auto&) { v.startTransaction(t); }, "Transaction", 0, false, 0},
        {"commitTransaction", [](Requester& v, auto t, auto&) { v.commitTransaction(t); }, "Transaction", 1, false,
         0},
        {"rollbackTransaction", [](Requester& v, auto t, auto&) { v.rollbackTransaction(t); }, "Transaction", 2,
         false, 0},
    };
    TimelineObject timeline;
    const Types::String path(QStringLiteral("/projects/holiday.kvp"));
    Requester requester;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        RequestRecorder recorder;
        c.call(requester, &timeline, path);
        ASSERT_EQ(recorder.sent.size(), 1u);
        const Sent& sent = recorder.sent.front();
        EXPECT_EQ(sent.message, c.message);
        EXPECT_EQ(sent.operation, c.value);
        EXPECT_EQ(sent.routing, routingOf(&timeline));
        EXPECT_EQ(sent.position, c.position);
        // The path is the caller's own string, not a copy.
        EXPECT_EQ(sent.path, c.carriesPath ? &path : nullptr);
        EXPECT_EQ(sent.pathText, c.carriesPath ? QString(path) : QString());
    }
}

// The state controller's part in a request without an answer: it owns every
// state object and carries out the requests of every timeline, showing the
// outcome only in the timeline's state object.
class FakeStateController : public StateView {
public:
    class MessageHelper : public PubSub::Subscriber<State::Transaction<TimelineObject>> {
    public:
        explicit MessageHelper(FakeStateController& controller)
            : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)), controller_(controller) {
            subscribeAll(typeid(TimelineObject).name());
        }
        void notify(const State::Transaction<TimelineObject>& m) override {
            if (m.operation == State::Transaction<TimelineObject>::Commit)
                controller_.markChanged(m.object);
        }

    private:
        FakeStateController& controller_;
    };

    FakeStateController() : PubSub::Agent("State::Controller"), helper(*this) {
        owner.adder.subscribeAll(typeName());
    }

    void addRequested(StateObject* state) override {
        state->isSaved = true;
        state->isAutoSaved = true;
        states[state->target] = state;
        StateView::addRequested(state);
    }
    void markChanged(const TimelineObject* timeline) {
        const auto entry = states.find(timeline);
        if (entry == states.end())
            return;
        StateObject changed(*entry->second);
        changed.isSaved = false;
        changed.isAutoSaved = false;
        changed.canUndo = true;
        doChange(entry->second, &changed);
    }

    std::map<const TimelineObject*, StateObject*> states;
    MessageHelper helper;
};

// A timeline view that follows the state of its timeline.
class TimelineWindow : public StateView {
public:
    explicit TimelineWindow(const TimelineObject* timeline) : PubSub::Agent("TimelineWindow") {
        state.target = timeline;
        state.savePath = &savePath;
        doAdd(&state, false);
    }
    ~TimelineWindow() override { doRemove(&state); }
    void stateChanged(const StateObject* now, const StateObject* before) override {
        changes.push_back(std::string(before->isSaved ? "saved" : "unsaved") + " -> " +
                          (now->isSaved ? "saved" : "unsaved"));
    }

    const Types::String savePath{QStringLiteral("/projects/a.kvp")};
    StateObject state;
    std::vector<std::string> changes;
};

TEST(StateViewRequests, CommitIsAnsweredOnlyThroughTheStateObjectBeforeTheCallReturns) {
    FakeStateController controller;
    TimelineObject first, second;
    TimelineWindow firstWindow(&first), secondWindow(&second);
    ASSERT_EQ(controller.states.size(), 2u);
    ASSERT_TRUE(firstWindow.state.isSaved);

    firstWindow.commitTransaction(&first);

    EXPECT_EQ(firstWindow.changes, std::vector<std::string>{"saved -> unsaved"});
    EXPECT_FALSE(firstWindow.state.isSaved);
    EXPECT_FALSE(firstWindow.state.isAutoSaved);
    EXPECT_TRUE(firstWindow.state.canUndo);
    EXPECT_EQ(firstWindow.state.savePath, &firstWindow.savePath) << "a commit keeps the save path";
    EXPECT_TRUE(secondWindow.changes.empty()) << "the other timeline's state is untouched";
    EXPECT_TRUE(secondWindow.state.isSaved);
}

}  // namespace
