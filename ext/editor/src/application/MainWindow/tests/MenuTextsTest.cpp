// Menu texts with an "&" show it, as a user reads the clip's right-click
// menu on the window's timeline: "Pan & Zoom" for a clip panned and zoomed,
// and the tools' "Censor & Put accent".
#include "MainWindowFixture.h"

#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Timeline/tests/ContextMenuReader.h>
#include <view/Workspace/Tool.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace MainWindowTests {
namespace {

using MenuTextsTest = MainWindowFixture;

TEST_F(MenuTextsTest, TheClipsMenuShowsItsAmpersands) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    const Timeline::Clip* video = nullptr;
    for (const auto& [clip, timing] : timeline()->clips)
        if (clip->type == Timeline::Clip::Video)
            video = clip;
    ASSERT_NE(video, nullptr);
    select(video);

    // A pan and zoom from the tool's first preset.
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    workspace->toolActions().value(Tool::PanAndZoom)->trigger();
    TestSupport::settle();
    QPushButton* add = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (QPushButton* button : workspace->findChildren<QPushButton*>(QStringLiteral("addPresetButton")))
            if (button->isVisible() && button->isEnabled())
                add = button;
        return add != nullptr;
    })) << "the tool's button that adds its preset";
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::pumpUntil([video] { return video->cropEnvelope != nullptr; }));
    QTest::mouseClick(workspace->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    TestSupport::settle();

    TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
    QGraphicsView* view = scene->views().front();
    const QPointF at = scene->clipItem(video)->sceneBoundingRect().center();
    QStringList entries;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        entries = TimelineViewTests::openContextMenu(*view, at);
        return !entries.filter(QStringLiteral("Add point")).isEmpty();
    })) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("[Pan & Zoom: Add point, Remove all points]")))
        << entries.join(", ").toStdString();
    EXPECT_FALSE(entries.filter(QStringLiteral("Censor & Put accent")).isEmpty()) << entries.join(", ").toStdString();
}

}  // namespace
}  // namespace MainWindowTests
