// The chroma key panel beside the player as the main window puts it
// together, in real windows on a virtual X server: while the user picks,
// the player shows its scene, and a click there takes the colour that the
// screen shows under the pointer.
#include "ToolTestBench.h"

#include "../ChromaKeyControlEditor.h"

#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Tools/SessionWriter.h>
#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/EditorStylingObject.h>
#include <stagetools/SceneHelper.h>
#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>

#include <interface/Device/Output.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Id.h>
#include <interface/Timeline/Clip.h>
#include <qtwidgetry/WidgetColorPickerButton.h>

#include <EventLoop.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QOpenGLContext>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using Korvel::Gui::WidgetColorPickerButton;

class ColourPickWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QOpenGLContext context;
        if (QGuiApplication::platformName() == QLatin1String("offscreen") || !context.create())
            GTEST_SKIP() << "no display with OpenGL (run under xvfb-run)";
        host = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(host.get());
        auto* column = new QWidget(host.get());
        auto* player = new QVBoxLayout(column);
        view = new PlayerView(column);
        controls = new PlayerControlPanel(column);
        player->addWidget(view, 1);
        player->addWidget(controls);
        panel = new ChromaKeyControlEditor(host.get());
        layout->addWidget(column, 1);
        layout->addWidget(panel);
        controls->setVideoDevice(view->videoDevice());
        view->setPlayback(controls->playback());
        helper.setStylingObject(&styling);
        view->sceneView()->setSceneHelper(&helper);
        panel->sceneEditor().setSceneHelper(&helper);
        panel->sceneEditor().setVideo(bench.timeline);
        SessionWriter("Toolset").commit(panel->editor(),
                                        [this](Editor::Object& session) { session.timeline = bench.timeline; });
        host->resize(1000, 480);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return view->videoDevice()->initialized; }));
        controls->setComposition(bench.timeline->composition);
    }

    void TearDown() override {
        if (!host)
            return;
        controls->setComposition(nullptr);
        TestSupport::settle();
        host.reset();
        TestSupport::settle();
    }

    WidgetColorPickerButton* picker() const {
        return panel->findChild<WidgetColorPickerButton*>(QStringLiteral("colorPicker"));
    }
    PlayerSceneView* scene() const { return view->sceneView(); }

    // The colour the X server shows at a point of the scene view.
    QColor onScreen(const QPoint& at) const {
        const QPoint inHost = scene()->viewport()->mapTo(host.get(), at);
        const QImage shot = host->screen()->grabWindow(host->winId(), inHost.x(), inHost.y(), 1, 1).toImage();
        return shot.isNull() ? QColor() : shot.pixelColor(0, 0);
    }

    ToolTests::Bench bench;
    Device::Controller devices;
    Playback::Controller playbacks;
    EditorStylingObject styling;
    SceneHelper helper{new QGraphicsScene, nullptr};
    std::unique_ptr<QWidget> host;
    PlayerView* view = nullptr;
    PlayerControlPanel* controls = nullptr;
    ChromaKeyControlEditor* panel = nullptr;
};

TEST_F(ColourPickWindowTest, AClickOnThePlayersSceneTakesTheColourShownThere) {
    panel->activityAction()->setChecked(true);
    bench.select({bench.video});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return picker()->isPicking(); }, 5s)) << "picking starts by itself";
    EXPECT_TRUE(scene()->isVisible()) << "the player shows its scene while the user picks";
    QTest::keyClick(picker(), Qt::Key_Escape);
    ASSERT_FALSE(picker()->isPicking());
    EXPECT_FALSE(scene()->isVisible()) << "and its own picture after";

    // The user starts picking with the button.
    QTest::mouseClick(picker(), Qt::LeftButton);
    ASSERT_TRUE(picker()->isPicking());
    ASSERT_TRUE(scene()->isVisible());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !helper.sceneBackground().isNull(); }, 10s))
        << "the clip's picture behind the scene";
    const QPoint at(scene()->viewport()->width() / 3, scene()->viewport()->height() / 2);
    // The test pattern's colours are saturated; the view's own backdrop is
    // black.
    QColor shown;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            shown = onScreen(at);
            return shown.isValid() && shown.value() > 64;
        },
        10s))
        << "the picture reaches the screen";

    QTest::mouseClick(scene()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(picker()->isPicking());
    EXPECT_EQ(picker()->color().rgb(), shown.rgb())
        << picker()->color().name().toStdString() << " against " << shown.name().toStdString();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !bench.editors.isApplyScheduled(panel->editor()); }));
    TestSupport::settle();
    const Effect::ChromaKey* key = nullptr;
    for (const Effect::Object* effect : bench.video->effects)
        if (effect->id == Effect::Id::ChromaKey)
            key = dynamic_cast<const Effect::ChromaKey*>(effect);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->color, shown.rgb());
    EXPECT_FALSE(scene()->isVisible()) << "the keyed picture shows again";
}

}  // namespace
