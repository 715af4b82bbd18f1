#pragma once

// A scene panel over the real controllers and the player's scene: the
// panel's session sees the bench's timeline and the scene that the player's
// scene view shows.
#include "CompositionProviderSupport.h"
#include "ToolTestBench.h"

#include <view/Player/PlayerSceneView.h>
#include <view/Tools/SessionWriter.h>
#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/EditorStylingObject.h>
#include <stagetools/SceneHelper.h>

#include <interface/Composition/Object.h>
#include <interface/Editor/Object.h>

#include <engine/IStreamVideo.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <memory>

namespace SceneEditorTests {

template <class Panel>
class SceneEditorBench : public testing::Test {
public:
    SceneEditorBench() {
        helper.setStylingObject(&styling);
        panel.sceneEditor().setSceneHelper(&helper);
        panel.sceneEditor().setVideo(bench.timeline);
        SessionWriter("Toolset").commit(panel.editor(),
                                        [this](Editor::Object& session) { session.timeline = bench.timeline; });
    }

    // Opens the panel on the video clip, as the user does.
    void open() {
        panel.activityAction()->setChecked(true);
        bench.select({bench.video});
    }

    // The player's use of the composition's picture, which makes the engine
    // that answers the snapshots.
    void startPlayer() {
        ASSERT_NE(CompositionTest::availableStream(player, bench.timeline->composition->video), nullptr);
    }

    void showView() {
        view.setSceneHelper(&helper);
        view.setFixedSize(640, 360);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    ToolTests::Bench bench;
    EditorStylingObject styling;
    SceneHelper helper{new QGraphicsScene, nullptr};
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> player;
    Panel panel;
    PlayerSceneView view;
};

}  // namespace SceneEditorTests
