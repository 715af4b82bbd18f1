#pragma once

// The envelope decorations as the user meets them: a clip edited in the
// timeline widget over the real controllers, with the project state
// controller recording its changes for undo. The mouse acts on the real
// view; what was committed is read back from the model clip.

#include "TimelineViewFixture.h"

#include "view/Timeline/Items/EnvelopeDecoration.h"

#include <logic/State/Controller.h>

#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <util/KUndoStack.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <utility>
#include <vector>

namespace TimelineViewTests {

// Keys as (step, value), equal within 1e-9.
template <class V>
testing::AssertionResult sameKeys(const std::vector<std::pair<double, V>>& actual,
                                  const std::vector<std::pair<double, V>>& expected) {
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].first - expected[i].first) < 1e-9 &&
               std::abs(static_cast<double>(actual[i].second - expected[i].second)) < 1e-9;
    if (same)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    for (const auto& [step, value] : actual)
        failure << "(" << step << ", " << value << ") ";
    failure << "instead of ";
    for (const auto& [step, value] : expected)
        failure << "(" << step << ", " << value << ") ";
    return failure;
}

// Counts the changes of the clips of the timeline it follows.
class ClipChanges : public Timeline::View {
public:
    ClipChanges() : PubSub::Agent("TimelineViewTests::ClipChanges") {}
    void follow(const Timeline::Object* timeline) { timelineObserve(timeline); }
    void stop(const Timeline::Object* timeline) { timelineForget(timeline); }
    int count = 0;

protected:
    void clipChanged(const Timeline::Clip*, const Timeline::Clip*) override { ++count; }
};

class StateRequests : public State::View<Timeline::Object> {
public:
    StateRequests() : PubSub::Agent("TimelineViewTests::StateRequests") {}
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
};

class EnvelopeTest : public TimelineViewTest {
public:
    EnvelopeTest() {
        follow();
        state.target = timeline;
        states.follow(&state);
        changes.follow(timeline);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        scene().setScaleFactor(20);
    }
    ~EnvelopeTest() override {
        changes.stop(timeline);
        states.drop(&state);
    }

    // A clip of the track from `start` that shows the whole of its source,
    // edited (the only selected clip) once it is made.
    const Timeline::Clip* addClip(TrackTypes::TrackType track, long long start, long long duration,
                                  const std::function<void(Timeline::Clip&)>& shape = {}) {
        const Timeline::Clip* made = nullptr;
        edit([&](Timeline::Object& w) {
            made = newClip(w, track, start, duration);
            auto* clip = const_cast<Timeline::Clip*>(made);
            clip->sourceDuration = duration;
            w.clips[made].sourceDuration = duration;
            if (shape)
                shape(*clip);
        });
        QCoreApplication::processEvents();
        view().ensureVisible(item(made), 0, 0);
        return made;
    }

    TimelineScene& timelineScene() { return scene(); }
    QWindow* window() { return widget.windowHandle(); }
    QPoint viewPoint(const QPointF& scenePoint) { return view().mapFromScene(scenePoint); }
    QPoint windowPoint(const QPointF& scenePoint) {
        return view().viewport()->mapTo(&widget, viewPoint(scenePoint));
    }
    // The scene point that a window point stands for.
    QPointF scenePoint(const QPoint& window) {
        return view().mapToScene(view().viewport()->mapFrom(&widget, window));
    }

    // The user drags from `at` (scene) by `by` window pixels in steps.
    void drag(const QPointF& at, const QPoint& by, int steps = 6) {
        const QPoint from = windowPoint(at);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(window(), from + by * step / steps);
        released = from + by;
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, released);
    }

    // One undo step of the project state controller.
    void undo() {
        projects.commitScheduledCommands();
        states.undo(timeline);
    }
    int undoSteps() {
        projects.commitScheduledCommands();
        return projects.undoStack(timeline)->count();
    }

    QTemporaryDir dir;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    StateRequests states;
    State::Object<Timeline::Object> state;
    ClipChanges changes;
    QPoint released;
};

}  // namespace TimelineViewTests
