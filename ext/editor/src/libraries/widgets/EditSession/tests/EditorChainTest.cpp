#include "FakeEditorController.h"

#include "../ModelEditor.h"
#include "../PlayerEditor.h"
#include "../SceneEditor.h"
#include <stagetools/SceneHelper.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>
#include <qtaids/ExclusiveClient.h>

#include <EventLoop.h>

#include <boost/function.hpp>
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsScene>

#include <functional>
#include <vector>

namespace {

// Runs the event loop until the editors' 1 ms deferred calls, and those
// they defer in turn, a few deep, have fired: each round waits for a timer
// due later than them, however busy the machine.
void settle() {
    for (int round = 0; round < 3; ++round) {
        bool passed = false;
        QTimer::singleShot(5, [&passed] { passed = true; });
        ASSERT_TRUE(TestSupport::waitUntil([&passed] { return passed; }, std::chrono::seconds(60)));
    }
}

std::unique_ptr<Types::Image> picture(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return std::make_unique<Types::Image>(image);
}

// A 1920x1080 timeline with one clip placed at 1000 ms, playing [1000, 3000)
// of the composition, with the playhead at 1500 ms.
struct Model {
    Model() {
        composition.marker = &marker;
        timeline.composition = &composition;
        range.from = 1000;
        range.to = 3000;
        clip.timeline = &timeline;
        clip.previewRange = &range;
        Timeline::ClipTiming timing;
        timing.timestamp = 1000;
        timeline.clips[&clip] = timing;
        marker.position = 1500;
    }
    Composition::Marker marker;
    Composition::Object composition;
    Composition::Range range;
    Timeline::Object timeline;
    Timeline::Clip clip;
};

// A tool's chain: model editor, scene editor, player editor, and the tool's
// record of the moments it received.
struct Chain {
    explicit Chain(FakeEditorController& controller)
        : model([](const ModelEditor::Clips& clips, const Timeline::Object*) { return !clips.empty(); }, nullptr),
          session(controller.sessionOf(&model)),
          scene(model, session),
          player(scene, session, scene.sceneClient()) {
        scene.setSceneHelper(&helper);
        player.setPlayerService(&playerService);
        for (auto signal : {&AbstractEditor::load, &AbstractEditor::apply, &AbstractEditor::reset, &AbstractEditor::ended}) {
            QObject::connect(&player, signal, [this, signal] {
                moments.push_back(signal == &AbstractEditor::load    ? "load"
                                  : signal == &AbstractEditor::apply ? "apply"
                                  : signal == &AbstractEditor::reset ? "reset"
                                                                      : "ended");
                rectAtMoment = helper.scene()->sceneRect();
            });
        }
        scene.setBackgroundDelegate([this](const Timeline::Clip* clip, long long time) {
            backgroundTimes.push_back(time);
            return backgroundPicture ? picture(160, 90, Qt::red) : nullptr;
        });
    }

    // The tool takes the scene and the player.
    void hold() {
        scene.sceneClient()->use();
        player.playerClient()->use();
    }

    SceneHelper helper{new QGraphicsScene, nullptr};
    ExclusiveService playerService;
    ModelEditor model;
    const Editor::Object* session;
    SceneEditor scene;
    PlayerEditor player;
    std::vector<std::string> moments;
    QRectF rectAtMoment;
    std::vector<long long> backgroundTimes;
    bool backgroundPicture = true;
};

class EditorChainTest : public ::testing::Test {
protected:
    FakeEditorController controller;
    Model model;
};

TEST_F(EditorChainTest, TheControllerOwnsTheToolsSession) {
    Chain chain(controller);
    ASSERT_NE(chain.session, nullptr);
    EXPECT_EQ(chain.session->worker, &chain.model);
    EXPECT_EQ(chain.session->engine, &controller);
    EXPECT_TRUE(chain.session->enabled);
    EXPECT_TRUE(chain.session->clips.empty());
    EXPECT_EQ(chain.model.session(), chain.session);
    EXPECT_EQ(chain.player.session(), chain.session);
}

TEST_F(EditorChainTest, LoadReachesTheToolOnceAfterTheSceneIsSized) {
    Chain chain(controller);
    QSignalSpy rects(&chain.scene, &SceneEditor::sceneRectChanged);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    controller.load(chain.session);
    EXPECT_EQ(chain.moments, std::vector<std::string>{"load"});
    EXPECT_EQ(chain.rectAtMoment, QRectF(0, 0, 800, 450));
    ASSERT_EQ(rects.count(), 1);
    EXPECT_EQ(rects.at(0).at(0).toRectF(), QRectF(0, 0, 800, 450));
}

TEST_F(EditorChainTest, ApplyAndResetTravelTheChainAndResetGivesUpTheScene) {
    Chain chain(controller);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    chain.hold();
    controller.apply(chain.session);
    EXPECT_TRUE(chain.scene.sceneClient()->isInUse());
    controller.resetSession(chain.session);
    EXPECT_EQ(chain.moments, (std::vector<std::string>{"apply", "reset"}));
    EXPECT_FALSE(chain.scene.sceneClient()->isInUse());
    EXPECT_TRUE(chain.player.playerClient()->isInUse()) << "only losing the scene to another client ends it";
}

TEST_F(EditorChainTest, ADeadSessionGetsNoLoadOrApply) {
    Chain chain(controller);
    controller.load(chain.session);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    auto disabled = chain.session;
    controller.change(disabled)->enabled = false;
    controller.apply(chain.session);
    EXPECT_TRUE(chain.moments.empty());
}

TEST_F(EditorChainTest, LoadTakesTheSceneFromAnotherHolderAndDrawsTheBackground) {
    Chain chain(controller);
    ExclusiveClient other(&chain.helper);
    other.use();
    QSignalSpy intercepted(&other, &ExclusiveClient::intercepted);
    QSignalSpy unavailable(&chain.scene, &SceneEditor::sceneBecomeUnavailable);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    controller.load(chain.session);
    EXPECT_EQ(intercepted.count(), 1);
    settle();
    ASSERT_EQ(chain.backgroundTimes, std::vector<long long>{1500});
    EXPECT_EQ(chain.helper.sceneBackground().size(), QSize(800, 450));
    EXPECT_EQ(chain.helper.sceneBackground().toImage().pixelColor(400, 200), QColor(Qt::red));
    EXPECT_EQ(unavailable.count(), 0) << "the editor's own changes are silent";
    EXPECT_EQ(controller.discardedApplies, 0);
}

TEST_F(EditorChainTest, ASteadyLoadSchedulesNoBackground) {
    Chain chain(controller);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    controller.load(chain.session);
    chain.hold();
    settle();
    chain.backgroundTimes.clear();
    controller.load(chain.session);
    settle();
    EXPECT_TRUE(chain.backgroundTimes.empty());

    chain.scene.enableBackgroundPreview(true);
    controller.load(chain.session);
    settle();
    EXPECT_EQ(chain.backgroundTimes.size(), 1u);
}

TEST_F(EditorChainTest, AMissingBackgroundIsAskedForAgainAtEveryLoad) {
    Chain chain(controller);
    chain.backgroundPicture = false;
    controller.edit(chain.session, &model.timeline, {&model.clip});
    chain.hold();
    controller.load(chain.session);
    settle();
    controller.load(chain.session);
    settle();
    EXPECT_EQ(chain.backgroundTimes.size(), 2u);
    EXPECT_TRUE(chain.helper.sceneBackground().isNull()) << "no picture keeps the old background";
    chain.backgroundPicture = true;
    controller.load(chain.session);
    settle();
    controller.load(chain.session);
    settle();
    EXPECT_EQ(chain.backgroundTimes.size(), 3u);
}

TEST_F(EditorChainTest, RequestsBeforeTheDeferredCallRunItOnce) {
    Chain chain(controller);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    chain.scene.scheduleBackground();
    chain.scene.scheduleBackground();
    settle();
    EXPECT_EQ(chain.backgroundTimes.size(), 1u);
}

TEST_F(EditorChainTest, BackgroundTimeIsThePlayheadWithinTheClip) {
    struct Case {
        long long playhead;
        bool marker;
        long long expected;
    };
    const std::vector<Case> cases = {
        {1500, true, 1500}, {200, true, 1000}, {3000, true, 2999}, {9000, true, 2999}, {1500, false, 1000},
    };
    Chain chain(controller);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    for (const Case& c : cases) {
        model.marker.position = c.playhead;
        model.composition.marker = c.marker ? &model.marker : nullptr;
        chain.backgroundTimes.clear();
        chain.scene.updateBackground();
        EXPECT_EQ(chain.backgroundTimes, std::vector<long long>{c.expected}) << c.playhead << " " << c.marker;
    }
    model.range.to = model.range.from;
    model.composition.marker = &model.marker;
    chain.backgroundTimes.clear();
    chain.scene.updateBackground();
    EXPECT_EQ(chain.backgroundTimes, std::vector<long long>{1000}) << "from wins for an empty range";
}

TEST_F(EditorChainTest, ClipEditTimeStaysInsideTheClip) {
    struct Case {
        long long from, to, playhead, expected;
    };
    const std::vector<Case> cases = {
        {1000, 3000, 1500, 500}, {1000, 3000, 200, 0}, {1000, 3000, 5000, 1999},
        {1000, 1001, 0, 0},      {1000, 1001, 1000, 0}, {1000, 1001, 4000, 0},
    };
    for (const Case& c : cases) {
        model.range.from = c.from;
        model.range.to = c.to;
        model.marker.position = c.playhead;
        EXPECT_EQ(SceneEditor::clipEditTime(&model.clip), c.expected) << c.from << "-" << c.to << " @" << c.playhead;
    }
    model.composition.marker = nullptr;
    EXPECT_EQ(SceneEditor::clipEditTime(&model.clip), 0);
}

TEST_F(EditorChainTest, SomeoneElsesSceneChangeMakesTheSceneUnavailable) {
    Chain chain(controller);
    QSignalSpy unavailable(&chain.scene, &SceneEditor::sceneBecomeUnavailable);
    chain.helper.setSceneBackground(QPixmap(4, 4));
    EXPECT_EQ(unavailable.count(), 0) << "not while the session is not live";

    controller.edit(chain.session, &model.timeline, {&model.clip});
    chain.helper.setSceneBackground(QPixmap(4, 4));
    chain.helper.scene()->setSceneRect(0, 0, 10, 10);
    EXPECT_EQ(unavailable.count(), 2);
    EXPECT_EQ(controller.discardedApplies, 2);
}

TEST_F(EditorChainTest, ReplacingTheSceneFollowsOnlyTheNewOne) {
    Chain chain(controller);
    SceneHelper second{new QGraphicsScene, nullptr};
    std::vector<std::pair<SceneHelper*, SceneHelper*>> changes;
    QObject::connect(&chain.scene, &SceneEditor::sceneHelperChanged,
                     [&](SceneHelper* from, SceneHelper* to) { changes.push_back({from, to}); });
    QSignalSpy unavailable(&chain.scene, &SceneEditor::sceneBecomeUnavailable);
    chain.scene.setSceneHelper(&second);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(&chain.helper, &second));
    EXPECT_EQ(chain.scene.sceneClient()->service(), &second);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    chain.helper.setSceneBackground(QPixmap(4, 4));
    EXPECT_EQ(unavailable.count(), 0);
    second.setSceneBackground(QPixmap(4, 4));
    EXPECT_EQ(unavailable.count(), 1);
}

TEST_F(EditorChainTest, AVideoOfAnotherFormatMakesAHeldSceneUnavailable) {
    struct VideoOwner : Media::View<Media::Video> {
        VideoOwner() : PubSub::Agent("VideoOwner") {}
        using Media::View<Media::Video>::doAdd;
        using Media::View<Media::Video>::change;
    } owner;
    Media::Video video;
    video.width = 800;
    video.height = 450;
    owner.doAdd(&video, true);

    Chain chain(controller);
    chain.scene.setVideo(&video);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    controller.load(chain.session);
    QSignalSpy unavailable(&chain.scene, &SceneEditor::sceneBecomeUnavailable);
    owner.change(&video)->frameRateN = 25;
    EXPECT_EQ(unavailable.count(), 0) << "same size and resize mode";
    owner.change(&video)->resizeMode = Media::Video::Crop;
    EXPECT_EQ(unavailable.count(), 0) << "the scene is not held";
    chain.hold();
    owner.change(&video)->width = 640;
    EXPECT_EQ(unavailable.count(), 1);
    chain.scene.setVideo(nullptr);
    owner.change(&video)->width = 320;
    EXPECT_EQ(unavailable.count(), 1) << "a forgotten video";
}

TEST_F(EditorChainTest, PlayerHoldFollowsTheOuterHold) {
    Chain chain(controller);
    chain.hold();
    ExclusiveClient other(&chain.helper);
    other.use();
    EXPECT_FALSE(chain.player.playerClient()->isInUse()) << "losing the scene gives up the player";

    chain.hold();
    chain.player.playerClient()->finalize();
    EXPECT_FALSE(chain.scene.sceneClient()->isInUse()) << "giving up the player gives up the scene";

    chain.hold();
    ExclusiveClient late(nullptr);
    late.setService(&chain.helper);
    EXPECT_FALSE(chain.player.playerClient()->isInUse()) << "another client appeared on the scene";
}

TEST_F(EditorChainTest, AcceptAndFilterSeeTheSessionsTimeline) {
    const Timeline::Object* acceptSaw = nullptr;
    const Timeline::Object* filterSaw = nullptr;
    ModelEditor editor(
        [&](const ModelEditor::Clips& clips, const Timeline::Object* timeline) {
            acceptSaw = timeline;
            return clips.size() == 1;
        },
        [&](ModelEditor::Clips& clips, const Timeline::Object* timeline) {
            filterSaw = timeline;
            clips.erase(&model.clip);
        });
    controller.edit(editor.session(), &model.timeline, {});
    ModelEditor::Clips clips{&model.clip, nullptr};
    editor.filterClips(clips);
    EXPECT_EQ(clips, ModelEditor::Clips{nullptr});
    EXPECT_TRUE(editor.canAccept(clips));
    EXPECT_EQ(acceptSaw, &model.timeline);
    EXPECT_EQ(filterSaw, &model.timeline);

    ModelEditor empty(nullptr, nullptr);
    editor.filterClips(clips);
    empty.filterClips(clips);
    EXPECT_EQ(clips, ModelEditor::Clips{nullptr});
    EXPECT_THROW(empty.canAccept(clips), std::bad_function_call);
}

TEST_F(EditorChainTest, AnEmptySizeDelegateFailsTheLoad) {
    Chain chain(controller);
    chain.scene.setSceneSizeDelegate(SceneSizeDelegate());
    controller.edit(chain.session, &model.timeline, {&model.clip});
    EXPECT_THROW(controller.load(chain.session), boost::bad_function_call);
    EXPECT_TRUE(chain.moments.empty());
}

TEST_F(EditorChainTest, SessionChangesAreSignalled) {
    Chain chain(controller);
    std::vector<std::pair<const Editor::Object*, std::set<const Timeline::Clip*>>> seen;
    QObject::connect(&chain.model, &ModelEditor::editorChanged,
                     [&](const Editor::Object* to, const Editor::Object* from) { seen.push_back({to, from->clips}); });
    controller.edit(chain.session, &model.timeline, {&model.clip});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, chain.session);
    EXPECT_TRUE(seen[0].second.empty()) << "the previous state had no clips";
    EXPECT_EQ(chain.session->clips, std::set<const Timeline::Clip*>{&model.clip});
}

// The end of a session, from either side, hands the scene and the player back
// and leaves no editor pointing at the session.
TEST_F(EditorChainTest, TheControllerEndingTheSessionReleasesWhatItBorrowed) {
    Chain chain(controller);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    chain.hold();
    controller.end(chain.session);
    EXPECT_EQ(chain.moments, std::vector<std::string>{"ended"});
    EXPECT_EQ(chain.helper.holder(), nullptr);
    EXPECT_EQ(chain.playerService.holder(), nullptr);
    EXPECT_EQ(chain.model.session(), nullptr);
    EXPECT_EQ(chain.scene.session(), nullptr);
    EXPECT_EQ(chain.player.session(), nullptr);
    chain.scene.scheduleBackground();
    chain.scene.updateBackground();
    settle();
    EXPECT_TRUE(chain.backgroundTimes.empty());
}

TEST_F(EditorChainTest, DestroyingTheToolRemovesItsSession) {
    SceneHelper helper{new QGraphicsScene, nullptr};
    ExclusiveService playerService;
    auto model = std::make_unique<ModelEditor>(nullptr, nullptr);
    const Editor::Object* session = model->session();
    auto scene = std::make_unique<SceneEditor>(*model, session);
    auto player = std::make_unique<PlayerEditor>(*scene, session, scene->sceneClient());
    scene->setSceneHelper(&helper);
    player->setPlayerService(&playerService);
    scene->sceneClient()->use();
    player->playerClient()->use();

    int ended = 0;
    QObject::connect(player.get(), &AbstractEditor::ended, [&] { ++ended; });
    model.reset();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(controller.sessionOf(nullptr), nullptr);
    EXPECT_TRUE(controller.enumerateAll().empty());
    EXPECT_EQ(helper.holder(), nullptr);
    EXPECT_EQ(playerService.holder(), nullptr);
    EXPECT_EQ(player->session(), nullptr);
    player.reset();
    scene.reset();
}

TEST_F(EditorChainTest, TheSceneCanGoBeforeItsEditor) {
    Chain chain(controller);
    auto helper = std::make_unique<SceneHelper>(new QGraphicsScene, nullptr);
    chain.scene.setSceneHelper(helper.get());
    chain.hold();
    helper.reset();
    EXPECT_EQ(chain.scene.sceneHelper(), nullptr);
    controller.edit(chain.session, &model.timeline, {&model.clip});
    controller.load(chain.session);
    chain.scene.updateBackground();
    EXPECT_EQ(chain.moments, std::vector<std::string>{"load"});
}

TEST(ModelEditorTest, WithoutAControllerTheToolKeepsItsSession) {
    ModelEditor editor(nullptr, nullptr);
    ASSERT_NE(editor.session(), nullptr);
    EXPECT_EQ(editor.session()->worker, &editor);
    EXPECT_EQ(editor.session()->engine, nullptr);
}

}  // namespace
