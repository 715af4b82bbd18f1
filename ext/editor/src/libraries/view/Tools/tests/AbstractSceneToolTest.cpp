// A scene tool's session against the real editing controller and the
// player's scene: loading takes the scene, losing it ends the session, the
// lock keeps the tool's own changes from scheduling applies, and clear()
// takes the tool's effects off in one undoable change.
#include "ToolTestBench.h"

#include "../AbstractSceneEffectTool.h"
#include "../SessionWriter.h"

#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/SceneHelper.h>

#include <interface/Editor/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>

#include <chrono>
#include <mutex>
#include <vector>

namespace {

using namespace ToolTests;
using namespace std::chrono_literals;

const std::string MASK = "test-mask";
const std::string VEIL = "test-veil";
const std::string TINT = "test-tint";

class SceneTool : public AbstractSceneEffectTool {
public:
    SceneTool() : PubSub::Agent("SceneTool"), AbstractSceneEffectTool({MASK, VEIL}) {}

    void retranslate() override {}
    void load() override {
        ++loads;
        sceneHeldOnLoad = sceneEditor().sceneClient()->isInUse();
        // The tool's own scene build schedules nothing.
        std::lock_guard<RecursiveLock> hold(*this);
        scheduleApply();
    }
    void apply() override { ++applies; }
    void reset() override { ++resets; }

    int loads = 0;
    int applies = 0;
    int resets = 0;
    bool sceneHeldOnLoad = false;
};

std::vector<std::string> effectIds(const Timeline::Clip* clip) {
    std::vector<std::string> ids;
    for (const Effect::Object* effect : clip->effects)
        ids.push_back(effect->id);
    return ids;
}

class AbstractSceneToolTest : public testing::Test {
public:
    AbstractSceneToolTest() {
        tool.sceneEditor().setSceneHelper(&helper);
        tool.sceneEditor().setVideo(bench.timeline);
        SessionWriter("Toolset").commit(tool.editor(),
                                        [this](Editor::Object& session) { session.timeline = bench.timeline; });
    }

    // Opens the tool on the video clip, as the user does.
    void open() {
        tool.activityAction()->setChecked(true);
        bench.select({bench.video});
    }

    Bench bench;
    SceneHelper helper{new QGraphicsScene, nullptr};
    SceneTool tool;
    QSignalSpy completed{&tool, &ToolPanel::completed};
    QSignalSpy released{&tool, &AbstractSceneTool::sceneReleased};
};

TEST_F(AbstractSceneToolTest, ANewToolsSessionIsDisabledAndFollowsTheActivityAction) {
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_TRUE(tool.persistentSceneEnabled());
    bench.select({bench.video});
    EXPECT_TRUE(tool.isEnabled()) << "offered for the clip";
    EXPECT_EQ(tool.loads, 0);

    tool.activityAction()->setChecked(true);
    EXPECT_TRUE(tool.editor()->enabled);
    EXPECT_EQ(tool.loads, 1);
    tool.activityAction()->setChecked(false);
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_EQ(tool.resets, 1);
    EXPECT_EQ(completed.count(), 1) << "the end of the editing completes the tool";
    EXPECT_FALSE(tool.sceneEditor().sceneClient()->isInUse()) << "the scene is given back";
}

TEST_F(AbstractSceneToolTest, SessionsFollowTheSelectionThroughTheTool) {
    QSignalSpy states(&tool, &ToolPanel::stateChanged);
    int changes = 0;
    QObject::connect(&tool, &AbstractSceneTool::editorChanged,
                     [&](const Editor::Object* to, const Editor::Object*) {
                         EXPECT_EQ(to, tool.editor());
                         EXPECT_EQ(states.count(), ++changes) << "stateChanged comes first";
                     });
    open();
    EXPECT_EQ(tool.currentClip(), bench.video);
    EXPECT_TRUE(tool.isEnabled());
    EXPECT_GE(states.count(), 1);
    EXPECT_EQ(states.count(), changes);

    bench.select({bench.video, bench.audio});
    EXPECT_EQ(tool.currentClip(), nullptr) << "two clips are not the tool's";
    EXPECT_FALSE(tool.isEnabled());
    EXPECT_FALSE(tool.sceneEditor().sceneClient()->isInUse()) << "leaving the clip gives the scene back";
    EXPECT_EQ(completed.count(), 0) << "the tool is still open";

    tool.editClip(bench.video);
    EXPECT_EQ(tool.currentClip(), bench.video);
    EXPECT_EQ(tool.loads, 2);
    tool.editClip(bench.linkedAudio);
    EXPECT_EQ(tool.currentClip(), nullptr);
}

TEST_F(AbstractSceneToolTest, LoadingTakesTheScene) {
    open();
    EXPECT_EQ(tool.loads, 1);
    EXPECT_TRUE(tool.sceneHeldOnLoad) << "the scene is taken before the tool loads";
    EXPECT_TRUE(tool.sceneEditor().sceneClient()->isInUse());
    EXPECT_EQ(helper.scene()->sceneRect(), QRectF(0, 0, 800, 450)) << "the project frame fitted to the scene";
}

TEST_F(AbstractSceneToolTest, WithoutThePersistentSceneLoadingLeavesTheScene) {
    tool.enablePersistentScene(false);
    open();
    EXPECT_EQ(tool.loads, 1);
    EXPECT_FALSE(tool.sceneHeldOnLoad);
    EXPECT_FALSE(tool.sceneEditor().sceneClient()->isInUse());
}

TEST_F(AbstractSceneToolTest, InterceptionEndsTheSession) {
    open();
    ExclusiveClient other(&helper);
    other.use();
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(tool.resets, 1);
    EXPECT_TRUE(other.isInUse()) << "the scene stays with the other client";
}

TEST_F(AbstractSceneToolTest, WithoutThePersistentSceneInterceptionOnlyReleases) {
    tool.enablePersistentScene(false);
    open();
    tool.sceneEditor().sceneClient()->use();
    ExclusiveClient other(&helper);
    other.use();
    EXPECT_TRUE(tool.editor()->enabled);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(AbstractSceneToolTest, AnOutsideChangeOfTheSceneEndsTheSession) {
    open();
    helper.scene()->setSceneRect(0, 0, 10, 10);
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(AbstractSceneToolTest, TheLockBlocksApplies) {
    open();
    EXPECT_FALSE(bench.editors.isApplyScheduled(tool.editor())) << "the load held the lock";
    {
        std::lock_guard<RecursiveLock> outer(tool);
        std::lock_guard<RecursiveLock> inner(tool);
    }
    tool.lock();
    tool.lock();
    tool.unlock();
    EXPECT_TRUE(tool.isLocked()) << "held until the last release";
    tool.scheduleApply();
    EXPECT_FALSE(bench.editors.isApplyScheduled(tool.editor()));
    tool.unlock();
    EXPECT_FALSE(tool.isLocked());

    tool.scheduleApply();
    EXPECT_TRUE(bench.editors.isApplyScheduled(tool.editor()));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return tool.applies == 1; }, 5s));
}

TEST_F(AbstractSceneToolTest, DoneEndsTheSessionAndGivesTheSceneBack) {
    open();
    tool.done();
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(tool.applies, 0);
    EXPECT_FALSE(tool.sceneEditor().sceneClient()->isInUse());
}

TEST_F(AbstractSceneToolTest, DoneApplyAppliesBeforeTheSessionEnds) {
    open();
    tool.doneApply();
    EXPECT_EQ(tool.applies, 1);
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_EQ(completed.count(), 1);

    tool.activityAction()->setChecked(false);
    tool.activityAction()->setChecked(true);
    ASSERT_TRUE(tool.editor()->enabled);
    tool.lock();
    tool.doneApply();
    tool.unlock();
    EXPECT_EQ(tool.applies, 1) << "a held lock blocks the apply, not the end";
    EXPECT_FALSE(tool.editor()->enabled);
}

struct AcceptRow {
    const char* name;
    bool timeline;
    std::vector<char> clips;  // 'v' video, 'l' linked audio, 'a' audio, 'c' a copy of the video clip
    bool accepted;
};

class CanAcceptTest : public AbstractSceneToolTest, public testing::WithParamInterface<AcceptRow> {};

TEST_P(CanAcceptTest, OneVideoClipOfTheTimeline) {
    const AcceptRow& row = GetParam();
    if (!row.timeline)
        SessionWriter("Toolset").commit(tool.editor(), [](Editor::Object& session) { session.timeline = nullptr; });
    Timeline::Clip copy(*bench.video);
    copy.effects.clear();
    Clips clips;
    for (char id : row.clips)
        clips.insert(id == 'v' ? bench.video : id == 'l' ? bench.linkedAudio : id == 'a' ? bench.audio : &copy);
    EXPECT_EQ(tool.canAccept(clips), row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Rows, CanAcceptTest,
                         testing::Values(AcceptRow{"VideoClip", true, {'v'}, true},
                                         AcceptRow{"NoTimeline", false, {'v'}, false},
                                         AcceptRow{"NoClip", true, {}, false},
                                         AcceptRow{"TwoClips", true, {'v', 'a'}, false},
                                         AcceptRow{"LinkedSound", true, {'l'}, false},
                                         AcceptRow{"Sound", true, {'a'}, false},
                                         AcceptRow{"NotOnTheTimeline", true, {'c'}, false}),
                         [](const testing::TestParamInfo<AcceptRow>& info) { return std::string(info.param.name); });

TEST_F(AbstractSceneToolTest, AVideoClipWhoseFileShowsNoVideoIsRefused) {
    bench.changeClip(bench.video, [&](Timeline::Clip& clip) { clip.file = bench.audio->file; });
    ASSERT_EQ(bench.video->file, bench.audio->file);
    EXPECT_FALSE(tool.canAccept({bench.video}));
}

TEST_F(AbstractSceneToolTest, ClearTakesTheToolsEffectsOffInOneUndoableChange) {
    for (const std::string& id : {MASK, VEIL, TINT})
        bench.knowEffect(id);
    bench.changeClip(bench.video, [](Timeline::Clip& clip) {
        clip.effects = {new Effect::Object(VEIL, VEIL), new Effect::Object(TINT, TINT), new Effect::Object(MASK, MASK)};
    });
    const std::vector<std::string> before = effectIds(bench.video);
    open();
    ASSERT_TRUE(tool.isApplied());
    EXPECT_EQ(tool.getCurrentEffect(), bench.video->effects.front()) << "the first of the tool's, in clip order";
    const int steps = bench.undoSteps();

    TimelineTests::Journal journal;
    tool.clear();
    EXPECT_EQ(journal.count("Changed<Clip>"), 1);
    EXPECT_EQ(journal.count("Changed<Timeline>"), 0);
    EXPECT_EQ(effectIds(bench.video), std::vector<std::string>{TINT});
    EXPECT_FALSE(tool.isApplied());
    EXPECT_EQ(tool.getCurrentEffect(), nullptr);
    EXPECT_EQ(bench.undoSteps(), steps + 1);

    tool.clear();
    EXPECT_EQ(journal.count("Changed<Clip>"), 1) << "nothing to take off: no change";

    bench.undo();
    EXPECT_EQ(effectIds(bench.video), before);
}

TEST_F(AbstractSceneToolTest, ClearWithoutACurrentClipChangesNothing) {
    TimelineTests::Journal journal;
    tool.clear();
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_FALSE(tool.isApplied());
}

}  // namespace
