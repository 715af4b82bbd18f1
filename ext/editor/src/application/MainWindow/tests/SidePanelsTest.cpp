// The edit strip and the navigation column in the main window, as a user
// meets them: the strip's edits reach the project and its undo and redo
// buttons take them back and again, its tool buttons open their tools, the
// voice-over button and the column's buttons form one group, the column's
// page buttons switch the workspace and follow the tool menus, the
// slideshow button is highlighted on the transitions page, and the Edit
// menu's clip commands reach the timeline.
#include "MainWindowFixture.h"

#include <view/Timeline/TimelineWidget.h>
#include <view/Tools/ToolPanel.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/NavigationButton.h>
#include <view/Workspace/NavigationPanel.h>
#include <view/Workspace/ToolsetWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

// Moves the playhead as the player does.
class Playhead : public Composition::Details::MarkerViewBase {
public:
    Playhead() : PubSub::Agent("Playhead") {}
    void seek(const Composition::Marker* marker, long long position) {
        markerObserve(marker);
        ::Message::View<Composition::Marker>::change(marker)->position = position;
    }
};

class SidePanelsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        addClip(clip(3));
        ASSERT_TRUE(lengthBecomes(3000));
        select(Timeline::Clip::Video);
    }

    EditPanel* strip() const { return child<EditPanel>("editPanel"); }
    NavigationPanel* column() const { return child<NavigationPanel>("navigationPanel"); }
    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    QToolButton* button(const char* name) const { return strip()->findChild<QToolButton*>(QString::fromLatin1(name)); }
    void click(const char* name) {
        QToolButton* pressed = button(name);
        // The window's conditions follow the project on a later pass.
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return pressed->isEnabled(); })) << name;
        QTest::mouseClick(pressed, Qt::LeftButton);
        TestSupport::settle();
    }
    const Timeline::Clip* clipOfType(Timeline::Clip::ClipType type) const {
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == type)
                return clip;
        return nullptr;
    }
    void select(Timeline::Clip::ClipType type) {
        const Timeline::Clip* clip = clipOfType(type);
        ASSERT_NE(clip, nullptr);
        clickClip(clip);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(clip) == 1; }));
    }
    QString page() const {
        return workspace()->findChild<QStackedWidget*>(QStringLiteral("stack"))->currentWidget()->objectName();
    }
    // The id of the tool open on the tools page; empty for none.
    std::string openTool() const {
        auto* toolset = workspace()->findChild<ToolsetWidget*>(QStringLiteral("toolsFrame"));
        if (workspace()->findChild<QStackedWidget*>(QStringLiteral("editorsStack"))->currentWidget() !=
            workspace()->findChild<QWidget*>(QStringLiteral("editorPage")))
            return {};
        QWidget* area = toolset->findChild<QStackedWidget*>(QStringLiteral("toolStack"))->currentWidget();
        ToolPanel* panel = area ? area->findChild<ToolPanel*>() : nullptr;
        return panel ? panel->property("id").toString().toStdString() : std::string();
    }
    std::size_t mainTrackClips() const { return timeline()->clipsAt(TrackTypes::MainVideo).size(); }

    Playhead playhead;
};

TEST_F(SidePanelsTest, TheStripSitsAboveTheTimelineAndTheColumnBesideTheWorkspace) {
    EXPECT_EQ(strip()->parentWidget(), child<QFrame>("editPanelFrame"));
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_TRUE(column()->isVisible());
    EXPECT_LT(column()->geometry().right(), child<QFrame>("workspaceFrame")->geometry().left());
    EXPECT_LT(strip()->mapTo(window.get(), QPoint(0, 0)).y(),
              child<TimelineWidget>("timeline")->mapTo(window.get(), QPoint(0, 0)).y());
}

TEST_F(SidePanelsTest, SplitUndoAndRedoFromTheStripChangeTheProject) {
    playhead.seek(timeline()->composition->marker, 1000);
    TestSupport::settle();
    click("splitButton");
    EXPECT_EQ(mainTrackClips(), 2u);
    click("undoButton");
    EXPECT_EQ(mainTrackClips(), 1u);
    click("redoButton");
    EXPECT_EQ(mainTrackClips(), 2u);
}

TEST_F(SidePanelsTest, TheTimelinesSplitCommandSplitsAtThePlayhead) {
    playhead.seek(timeline()->composition->marker, 1500);
    emit child<TimelineWidget>("timeline")->splitRequested();
    EXPECT_EQ(mainTrackClips(), 2u);
}

TEST_F(SidePanelsTest, DeleteFromTheStripEmptiesTheTimelineAndUndoBringsTheClipBack) {
    click("deleteButton");
    EXPECT_EQ(clipCount(), 0);
    // The emptied project is still what the player shows: the strip undoes.
    click("undoButton");
    EXPECT_EQ(clipCount(), 2);
}

struct ToolRow {
    const char* button;
    Timeline::Clip::ClipType selected;
    const char* tool;
};

class StripToolTest : public SidePanelsTest, public testing::WithParamInterface<ToolRow> {};

TEST_P(StripToolTest, TheButtonOpensItsToolOnTheSelectedClip) {
    select(GetParam().selected);
    click(GetParam().button);
    EXPECT_EQ(page(), "redactingToolsPage");
    // The general panels show inline in the tools list, the others open.
    if (GetParam().tool) {
        EXPECT_EQ(openTool(), GetParam().tool);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, StripToolTest,
                         testing::Values(ToolRow{"colorBalanceButton", Timeline::Clip::Video, "color"},
                                         ToolRow{"cropButton", Timeline::Clip::Video, "cropNrotate"},
                                         ToolRow{"editButton", Timeline::Clip::Video, nullptr},
                                         ToolRow{"audioEditButton", Timeline::Clip::Audio, nullptr}),
                         [](const testing::TestParamInfo<ToolRow>& info) { return std::string(info.param.button); });

// The Edit menu's commands, triggered in order once each is enabled, with
// the video of one clip selected and the playhead at `at`.
struct EditMenuRow {
    const char* name;
    long long at;
    std::vector<const char*> actions;
    int clips;
    std::size_t mainClips;
};

class EditMenuTest : public SidePanelsTest, public testing::WithParamInterface<EditMenuRow> {};

TEST_P(EditMenuTest, TheCommandChangesTheProject) {
    playhead.seek(timeline()->composition->marker, GetParam().at);
    TestSupport::settle();
    for (const char* name : GetParam().actions) {
        QAction* action = child<QAction>(name);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return action->isEnabled(); })) << name;
        action->trigger();
        TestSupport::settle();
    }
    EXPECT_EQ(clipCount(), GetParam().clips);
    EXPECT_EQ(mainTrackClips(), GetParam().mainClips);
}

INSTANTIATE_TEST_SUITE_P(Commands, EditMenuTest,
                         testing::Values(EditMenuRow{"Split", 1500, {"actionSplit"}, 4, 2},
                                         EditMenuRow{"Delete", 1500, {"actionDelete"}, 0, 0},
                                         EditMenuRow{"Cut", 1500, {"actionCut"}, 0, 0},
                                         EditMenuRow{"CopyAndPaste", 3000, {"actionCopy", "actionPaste"}, 4, 2}),
                         [](const testing::TestParamInfo<EditMenuRow>& info) { return std::string(info.param.name); });

TEST_F(SidePanelsTest, TheVoiceOverButtonAndTheColumnShareOneGroup) {
    EXPECT_TRUE(column()->findButton(QStringLiteral("media"))->isChecked());
    click("voiceOverButton");
    EXPECT_EQ(page(), "voiceOverPage");
    EXPECT_TRUE(button("voiceOverButton")->isChecked());
    EXPECT_FALSE(column()->findButton(QStringLiteral("media"))->isChecked());
    QTest::mouseClick(column()->findButton(QStringLiteral("effects")), Qt::LeftButton);
    EXPECT_EQ(page(), "effectsCollectionPage");
    EXPECT_FALSE(button("voiceOverButton")->isChecked());
}

TEST_F(SidePanelsTest, TheSlideshowButtonIsHighlightedOnTheTransitionsPage) {
    const auto hint = [&] { return button("slideShowButton")->property("styleHint").toString(); };
    QTest::mouseClick(column()->findButton(QStringLiteral("transitions")), Qt::LeftButton);
    EXPECT_EQ(page(), "transitionCollectionPage");
    EXPECT_EQ(hint(), "active");
    QTest::mouseClick(column()->findButton(QStringLiteral("titles")), Qt::LeftButton);
    EXPECT_EQ(page(), "titleCollectionPage");
    EXPECT_EQ(hint(), "normal");
}

TEST_F(SidePanelsTest, AToolChosenFromTheEditItemMenuChecksItsColumnButton) {
    QAction* panAndZoom = workspace()->toolActions().value(Tool::PanAndZoom);
    ASSERT_TRUE(child<QMenu>("menuEditItem")->actions().contains(panAndZoom));
    panAndZoom->trigger();
    TestSupport::settle();
    EXPECT_TRUE(column()->findButton(QStringLiteral("panzoom"))->isChecked());
    EXPECT_EQ(openTool(), "panNzoom");
}

}  // namespace
}  // namespace MainWindowTests
