// The project state controller over a real timeline controller: every
// change kind undone and redone as one step, bursts, transactions, and the
// state objects that views follow.
#include "StateTestSupport.h"
#include "TimelineTestSupport.h"

#include <logic/State/Controller.h>

#include <interface/Effect/Object.h>
#include <interface/State/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace StateTests;
using namespace TimelineTests;

// Runs the event loop for a while: scheduled commits happen.
void spin() {
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

class StateControllerTest : public testing::Test, public FollowedTimeline {};

TEST_F(StateControllerTest, AFollowedTimelineStartsSavedWithoutHistory) {
    EXPECT_TRUE(state.isSaved);
    EXPECT_TRUE(state.isAutoSaved);
    EXPECT_FALSE(state.canUndo);
    ASSERT_NE(controller.undoStack(timeline), nullptr);
}

struct ChangeRow {
    const char* name;
    std::function<void(StateControllerTest&)> change;
};

class StateUndoTest : public StateControllerTest, public testing::WithParamInterface<ChangeRow> {};

TEST_P(StateUndoTest, UndoAndRedoRestoreTheStatesAroundTheChange) {
    const std::string before = describe(timeline);
    GetParam().change(*this);
    const std::string after = describe(timeline);
    ASSERT_NE(after, before) << "the change changed nothing";
    turn();
    EXPECT_TRUE(state.canUndo);
    EXPECT_FALSE(state.isSaved);

    states.undo(timeline);
    EXPECT_EQ(describe(timeline), before);
    EXPECT_FALSE(state.canUndo);
    EXPECT_TRUE(state.canRedo);

    states.redo(timeline);
    EXPECT_EQ(describe(timeline), after);
    states.undo(timeline);
    EXPECT_EQ(describe(timeline), before) << "second undo";
    states.redo(timeline);
    EXPECT_EQ(describe(timeline), after) << "second redo";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StateUndoTest,
    testing::Values(
        ChangeRow{"Move",
                  [](StateControllerTest& t) {
                      t.requester.edit(t.timeline, [&](Timeline::Object& w) { w.clips[t.clips.at('T')].timestamp = 4500; });
                  }},
        ChangeRow{"Trim",
                  [](StateControllerTest& t) {
                      t.requester.edit(t.timeline, [&](Timeline::Object& w) {
                          auto& timing = w.clips[t.clips.at('A')];
                          timing.duration = 2500;
                          timing.sourcePosition = 500;
                      });
                  }},
        ChangeRow{"Add",
                  [](StateControllerTest& t) {
                      t.requester.edit(t.timeline, [&](Timeline::Object& w) {
                          const ClipShape shape = mainClip('C', 7000, 1000);
                          w.clips[makeClip(shape)] = timingOf(shape);
                      });
                  }},
        ChangeRow{"RemoveWithLinkedClips",
                  [](StateControllerTest& t) {
                      t.requester.edit(t.timeline, [&](Timeline::Object& w) { w.clips.erase(t.clips.at('A')); });
                  }},
        ChangeRow{"Split",
                  [](StateControllerTest& t) { t.requester.splitClips(t.timeline, {{t.clips.at('B'), 1000}}); }},
        ChangeRow{"LinkOnly",
                  [](StateControllerTest& t) {
                      t.requester.edit(t.timeline, [&](Timeline::Object& w) { w.links.erase(t.clips.at('T')); });
                  }},
        ChangeRow{"HideAndMute",
                  [](StateControllerTest& t) {
                      t.requester.edit(t.timeline, [&](Timeline::Object& w) {
                          w.hiddenTracks.insert(TrackTypes::Titles);
                          w.mutedTracks.insert(TrackTypes::LinkedAudio);
                      });
                  }},
        ChangeRow{"ClipVolumeAndEnable",
                  [](StateControllerTest& t) {
                      t.requester.changeClip(t.clips.at('B'), [](Timeline::Clip& c) {
                          c.volume = 40;
                          c.enabled = false;
                      });
                  }},
        ChangeRow{"EffectAdded",
                  [](StateControllerTest& t) {
                      t.requester.changeClip(t.clips.at('B'), [](Timeline::Clip& c) {
                          auto* effect = new Effect::Object;
                          effect->id = "0f1e2d3c-0000-4000-8000-000000000001";
                          effect->tag = "Sepia";
                          c.effects.push_back(effect);
                      });
                  }},
        ChangeRow{"TransitionSet",
                  [](StateControllerTest& t) {
                      t.requester.changeClip(t.clips.at('B'), [](Timeline::Clip& c) {
                          auto* transition = new Transition::Object;
                          transition->id = "dissolve";
                          c.transition = transition;
                      });
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateControllerTest, EditsOfOneTurnAreOneStep) {
    const std::string before = describe(timeline);
    requester.edit(timeline, [&](Timeline::Object& w) { w.mutedTracks.insert(TrackTypes::MainAudio); });
    requester.changeClip(clip('B'), [](Timeline::Clip& c) { c.volume = 10; });
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips[clip('T')].timestamp = 4500; });
    spin();
    EXPECT_EQ(controller.undoStack(timeline)->count(), 1);

    states.undo(timeline);
    EXPECT_EQ(describe(timeline), before);
    EXPECT_FALSE(state.canUndo);
}

TEST_F(StateControllerTest, NestedTransactionsCommitAndRollBack) {
    const std::string before = describe(timeline);
    states.startTransaction(timeline);
    requester.changeClip(clip('B'), [](Timeline::Clip& c) { c.volume = 10; });
    states.startTransaction(timeline);
    requester.edit(timeline, [&](Timeline::Object& w) { w.hiddenTracks.insert(TrackTypes::Titles); });
    const std::string inner = describe(timeline);
    states.startTransaction(timeline);
    requester.changeClip(clip('B'), [](Timeline::Clip& c) { c.enabled = false; });
    states.rollbackTransaction(timeline);
    EXPECT_EQ(describe(timeline), inner) << "the rollback undoes the innermost transaction";
    states.commitTransaction(timeline);
    states.commitTransaction(timeline);
    EXPECT_EQ(controller.undoStack(timeline)->count(), 1);

    states.undo(timeline);
    EXPECT_EQ(describe(timeline), before);
    states.redo(timeline);
    EXPECT_EQ(describe(timeline), inner);
}

TEST_F(StateControllerTest, ATimelineFollowedLateUndoesChangesOfItsOlderClips) {
    // The clips were on the timeline before it was followed: the first
    // change names them for the first time.
    const std::string before = describe(timeline);
    requester.edit(timeline, [&](Timeline::Object& w) {
        w.clips.erase(clip('B'));
    });
    turn();
    states.undo(timeline);
    EXPECT_EQ(describe(timeline), before);
}

TEST_F(StateControllerTest, AFailedSaveKeepsTheFileAndLeavesTheProjectUnsaved) {
    const QString path = dir.filePath(QStringLiteral("p.rmpj"));
    states.save(timeline, Types::String(path));
    ASSERT_TRUE(state.isSaved);
    ASSERT_NE(state.savePath, nullptr);
    EXPECT_EQ(QString(*state.savePath), path);

    requester.changeClip(clip('B'), [](Timeline::Clip& c) {
        auto* effect = new Effect::Object;
        effect->tag = std::string("Bad\x01tag");
        c.effects.push_back(effect);
    });
    turn();
    EXPECT_FALSE(state.isSaved);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    states.save(timeline, Types::String(path));
    EXPECT_FALSE(state.isSaved) << "a failed save counted as saved";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

TEST_F(StateControllerTest, PrepareAndReadyLeaveAnEmptySavedProjectWithoutHistory) {
    requester.changeClip(clip('B'), [](Timeline::Clip& c) { c.volume = 10; });
    turn();
    ASSERT_TRUE(state.canUndo);
    states.prepare(timeline);
    EXPECT_TRUE(std::as_const(timeline->clips).empty());
    states.ready(timeline);
    EXPECT_FALSE(state.canUndo);
    EXPECT_FALSE(state.canRedo);
    EXPECT_TRUE(state.isSaved);
    EXPECT_TRUE(state.isAutoSaved);
    EXPECT_EQ(state.savePath, nullptr);
    EXPECT_EQ(controller.undoStack(timeline)->count(), 0);
}

TEST_F(StateControllerTest, RemovingTheTimelineLeavesStateObjectsWithoutTarget) {
    // Its routing object, taken while the timeline lives.
    const PubSub::Object* routing = timeline;
    ASSERT_TRUE(controller.isSubscribed(routing));
    requester.remove(timeline);
    EXPECT_EQ(state.target, nullptr);
    EXPECT_EQ(controller.undoStack(timeline), nullptr);
    EXPECT_FALSE(controller.isSubscribed(routing)) << "the requests of a removed timeline are not heard";
}

}  // namespace
