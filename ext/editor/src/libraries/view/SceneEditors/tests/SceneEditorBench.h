#pragma once

// A scene panel over the real controllers and the player's scene: the
// panel's session sees the bench's timeline and the scene that the player's
// scene view shows.
#include "CompositionProviderSupport.h"
#include "ToolTestBench.h"

#include <EventLoop.h>

#include <view/Player/PlayerSceneView.h>
#include <view/Tools/SessionWriter.h>
#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/EditorStylingObject.h>
#include <stagetools/SceneHelper.h>

#include <interface/Composition/Object.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <engine/IStreamVideo.h>

#include <QtCore/QSize>
#include <QtTest/QTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SceneEditorTests {

// The clip's effects of the type, in the clip's order.
template <class T>
std::vector<const T*> effectsOf(const Timeline::Clip* clip, const std::string& id) {
    std::vector<const T*> found;
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == id)
            found.push_back(dynamic_cast<const T*>(effect));
    return found;
}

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

    // The file's clip dropped on the main track of a project of `size`, with
    // the player started; null when it does not come.
    const Timeline::Clip* dropInProject(const std::string& path, std::size_t clipsAfter, const QSize& size) {
        bench.requester.edit(bench.timeline, [&](Timeline::Object& timeline) {
            timeline.width = size.width();
            timeline.height = size.height();
        });
        const Timeline::Clip* clip = bench.dropFile(path, clipsAfter, TrackTypes::MainVideo);
        if (clip)
            startPlayer();
        return clip;
    }
    // Half a second into the clip, on the timeline.
    long long intoClip(const Timeline::Clip* clip) const {
        return std::as_const(bench.timeline->clips).at(clip).timestamp + 500;
    }

    bool applyScheduled() const { return bench.editors.isApplyScheduled(panel.editor()); }
    // Runs the applies the panel scheduled and what they cause.
    bool waitForApplies() {
        if (!TestSupport::pumpUntil([&] { return !applyScheduled(); }))
            return false;
        TestSupport::settle();
        return true;
    }

    // A drag with the mouse on the shown view: pressed at `from`, moved by
    // `step` `steps` times, released there.
    void drag(const QPoint& from, const QPoint& step, int steps) {
        QWidget* viewport = view.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + step * i;
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + step * steps);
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
