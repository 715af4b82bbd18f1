// The workspace in the main window, as a user meets it: beside the player
// in the workspace frame; a clip clicked on the timeline gets its tools in
// the Edit Item menu, whose actions open the tools page on that tool; the
// timeline's keyframe commands open their panels; the collection pages show
// the catalogues registered after the window was made, as at start-up.
#include "MainWindowFixture.h"

#include <view/Canvas/PlayerEditWidget.h>
#include <view/ClipEditors/NoiseRemovalControlEditor.h>
#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>
#include <view/SceneEditors/AnimationControlEditor.h>
#include <view/SceneEditors/CensorControlEditor.h>
#include <view/SceneEditors/ZoomControlEditor.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Tools/AbstractSceneTool.h>
#include <view/Workspace/ToolsetWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/EditorCollection/Controller.h>
#include <logic/Preview/Controller.h>
#include <logic/Preview/SampleEngine.h>
#include <logic/Preview/SamplePictures.h>
#include <logic/Transition/Registrator.h>
#include <view/Player/PlayerControlPanel.h>
#include <widgets/PreviewProviders/PreviewProviders.h>

#include <appshell/Application.h>
#include <basekit/ioPath.h>

#include <interface/Editor/Object.h>
#include <interface/Transition/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/Statistics/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>
#include <set>

namespace MainWindowTests {
namespace {

using Clips = std::set<const Timeline::Clip*>;

class WorkspaceTest : public MainWindowFixture {
protected:
    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    ToolsetWidget* toolset() const { return workspace()->findChild<ToolsetWidget*>(QStringLiteral("toolsFrame")); }
    QWidget* shown(const char* stack) const {
        return workspace()->findChild<QStackedWidget*>(QString::fromLatin1(stack))->currentWidget();
    }
    // The panel on the toolset's editor page, when that page shows.
    QWidget* openPanel() const {
        if (shown("editorsStack") != workspace()->findChild<QWidget*>(QStringLiteral("editorPage")))
            return nullptr;
        QWidget* area = toolset()->findChild<QStackedWidget*>(QStringLiteral("toolStack"))->currentWidget();
        return area ? area->findChild<ToolPanel*>() : nullptr;
    }
    const Timeline::Clip* videoClip() const {
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                return clip;
        return nullptr;
    }
    void selectAClip() {
        addClip(clip());
        const Timeline::Clip* video = videoClip();
        ASSERT_NE(video, nullptr);
        clickClip(video);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(video) == 1; }));
    }
    QMenu* editItemMenu() const { return child<QMenu>("menuEditItem"); }
    QList<QAction*> offered() const {
        QList<QAction*> actions;
        for (QAction* action : editItemMenu()->actions())
            if (!action->isSeparator() && action->isVisible())
                actions << action;
        return actions;
    }
};

TEST_F(WorkspaceTest, TheCollectionPagesShowTheCatalogueRegisteredAfterTheWindow) {
    // As the program starts: the collection owner, then the window, then
    // the catalogue. (The fixture's effect catalogue knows only its test
    // effects, so the stock effects are left to the workspace's own tests.)
    dropWindow();
    EditorCollection::Controller<Transition::Object> transitions;
    makeWindow();
    Transition::Registrator().registerTransitions();

    workspace()->gotoTransitionsPage();
    auto* collection = workspace()->findChild<CollectionWidget*>(QStringLiteral("transitionCollection"));
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->collectionView()->isVisible());
    const QList<EditorCollection::CollectionItemBase*> items = placedItems(collection);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_FALSE(items.first()->preview().isNull());
    dropWindow();
}

TEST_F(WorkspaceTest, TheWindowShowsTheWorkspaceInItsFrame) {
    ASSERT_NE(workspace(), nullptr);
    EXPECT_EQ(workspace()->parentWidget(), child<QFrame>("workspaceFrame"));
    EXPECT_TRUE(workspace()->isVisible());
    EXPECT_GE(workspace()->width(), 683);
    EXPECT_NE(toolset(), nullptr);
}

TEST_F(WorkspaceTest, AClipSelectedOnTheTimelineGetsItsToolsInTheEditItemMenu) {
    EXPECT_FALSE(editItemMenu()->isEnabled()) << "no clip, no tool";
    EXPECT_TRUE(offered().isEmpty());
    const QMap<Tool, QAction*> tools = workspace()->toolActions();
    EXPECT_EQ(tools.size(), 14);
    for (auto tool = tools.cbegin(); tool != tools.cend(); ++tool)
        EXPECT_EQ(editItemMenu()->actions().contains(tool.value()), tool.key() != Tool::NoTool)
            << static_cast<int>(tool.key());

    selectAClip();
    EXPECT_TRUE(editItemMenu()->isEnabled());
    const QList<QAction*> actions = offered();
    // The timeline's own tool menu, in its right-click menu, holds the same.
    const QList<QAction*> timelineTools = child<TimelineWidget>("timeline")->toolMenu()->actions();
    for (Tool tool : {Tool::GeneralVideo, Tool::Color, Tool::CropAndRotate, Tool::PanAndZoom, Tool::HighlightConceal,
                      Tool::ChromaKey}) {
        EXPECT_TRUE(actions.contains(tools.value(tool))) << static_cast<int>(tool);
        EXPECT_TRUE(timelineTools.contains(tools.value(tool))) << static_cast<int>(tool);
    }
}

TEST_F(WorkspaceTest, AToolActionOfTheMenuOpensThatToolOnTheSelectedClip) {
    selectAClip();
    QAction* panAndZoom = workspace()->toolActions().value(Tool::PanAndZoom);
    ASSERT_TRUE(offered().contains(panAndZoom));
    panAndZoom->trigger();
    TestSupport::settle();

    EXPECT_EQ(shown("stack"), workspace()->findChild<QWidget*>(QStringLiteral("redactingToolsPage")));
    EXPECT_EQ(shown("pageStack"), workspace()->findChild<QWidget*>(QStringLiteral("toolsPage")));
    auto* zoom = qobject_cast<ZoomControlEditor*>(openPanel());
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->editor(), nullptr);
    EXPECT_TRUE(zoom->editor()->enabled);
    EXPECT_EQ(zoom->editor()->clips, (Clips{videoClip()}));
}

// The usage events that tagged widgets publish.
class TaggedClicks : public PubSub::Subscriber<Statistics::WidgetInteractionNotification> {
public:
    TaggedClicks() : PubSub::Agent("TaggedClicks") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::WidgetInteractionNotification& message) override { events.push_back(message.eventName); }
    std::vector<std::string> events;
};

TEST_F(WorkspaceTest, TheReverseAndNormalizeBoxesAndTheNoiseRemovalApplyButtonReportTheirUsageEvents) {
    selectAClip();
    const Timeline::Clip* video = videoClip();
    addClip(QString::fromStdString(Korvel::Test::Fixture("tone.wav")));
    const Timeline::Clip* music = nullptr;
    for (const Timeline::Clip* clip : timeline()->clipsAt(TrackTypes::MainAudio))
        music = clip;
    ASSERT_NE(music, nullptr);
    TaggedClicks clicks;
    const auto use = [&](Tool tool, QWidget* panel, const char* control) {
        ASSERT_NE(panel, nullptr) << control;
        workspace()->toolActions().value(tool)->trigger();
        TestSupport::settle();
        auto* button = panel->findChild<QAbstractButton*>(QString::fromLatin1(control));
        ASSERT_NE(button, nullptr) << control;
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return button->isVisible() && button->isEnabled(); })) << control;
        // A check box takes clicks on its box.
        QPoint at = button->rect().center();
        if (auto* box = qobject_cast<QCheckBox*>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            at = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
        }
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
        TestSupport::settle();
    };

    clickClip(video);
    use(Tool::GeneralVideo, workspace()->findChild<QWidget*>(QStringLiteral("GeneralVideoPanel")), "reverse");
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).reversed; }));
    clickClip(music);
    use(Tool::GeneralAudio, workspace()->findChild<QWidget*>(QStringLiteral("GeneralAudioPanel")), "normalize");
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return music->volumeNormalize; }));
    use(Tool::NoiseRemoval, workspace()->findChild<NoiseRemovalControlEditor*>(), "applyButton");
    EXPECT_EQ(clicks.events,
              (std::vector<std::string>{"REVERSE_APPLIED", "NORMALIZE_APPLIED", "NOISE_REMOVAL_APPLIED"}));
}

TEST_F(WorkspaceTest, TheTimelinesKeyframeCommandsOpenTheirPanels) {
    selectAClip();
    auto* timelineWidget = child<TimelineWidget>("timeline");
    emit timelineWidget->animationRequested();
    TestSupport::settle();
    auto* animation = qobject_cast<AnimationControlEditor*>(openPanel());
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->editor()->enabled);
    EXPECT_EQ(animation->editor()->clips, (Clips{videoClip()}));

    emit timelineWidget->panAndZoomRequested();
    TestSupport::settle();
    EXPECT_NE(qobject_cast<ZoomControlEditor*>(openPanel()), nullptr);
    EXPECT_FALSE(animation->editor()->enabled) << "one tool at a time";
}

TEST_F(WorkspaceTest, TheCensorPanelPutsItsMaskBarsOnThePlayer) {
    auto* player = child<PlayerEditWidget>("playerEditWidget");
    QStringList bars;
    for (QPushButton* button : player->findChildren<QPushButton*>(QStringLiteral("addButton")))
        bars << button->property("statisticsEvent").toString();
    bars.sort();
    EXPECT_EQ(bars, (QStringList{"NEW_CONCEAL_ADD_CLICKED", "NEW_HIGHLIGHT_ADD_CLICKED"}));

    selectAClip();
    workspace()->gotoTool(Tool::HighlightConceal);
    TestSupport::settle();
    auto* censor = qobject_cast<CensorControlEditor*>(openPanel());
    ASSERT_NE(censor, nullptr);
    const AbstractSceneTool* conceal = censor->sceneTools().front();
    EXPECT_TRUE(conceal->editor()->enabled);
    EXPECT_EQ(conceal->editor()->timeline, timeline());
}

// The stock transitions and their previews, made before the window as at
// start-up, with the sample pictures in a resource folder of the test's own.
class WorkspacePreviewTest : public WorkspaceTest {
protected:
    WorkspacePreviewTest() {
        Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath(resources.path().toStdString()));
        EXPECT_TRUE(Preview::writeSamplePictures().empty());
    }
    ~WorkspacePreviewTest() override { Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath()); }

    QTemporaryDir resources;
    EditorCollection::Controller<Transition::Object> transitions;
    Preview::Controller<Transition::Object> previews;
};

TEST_F(WorkspacePreviewTest, AClickedTransitionPlaysOnThePlayer) {
    auto* provider = window->findChild<TransitionPreviewProvider*>();
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->preview(), nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([provider] {
        const auto& files = provider->preview()->files;
        return std::all_of(files.begin(), files.end(), [](const Media::File* file) { return file->isOpened; });
    }));
    Transition::Registrator().registerTransitions();
    workspace()->gotoTransitionsPage();
    auto* collection = workspace()->findChild<CollectionWidget*>(QStringLiteral("transitionCollection"));
    const QList<EditorCollection::CollectionItemBase*> items = placedItems(collection, 4);
    ASSERT_FALSE(items.isEmpty());
    EditorCollection::CollectionItemBase* chosen = items.at(3);

    QGraphicsView* view = collection->collectionView();
    view->ensureVisible(chosen, 0, 0);
    const QSize picture = chosen->previewSize();
    const QPointF centre = chosen->mapToScene(QPointF(picture.width() / 2.0, picture.height() / 2.0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(centre));

    const Transition::Object* target = provider->preview()->target;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->tag, chosen->tag());
    const Composition::Object* preview = provider->composition();
    ASSERT_NE(preview, nullptr);
    auto* player = child<PlayerControlPanel>("playerControlPanel");
    EXPECT_EQ(player->composition(), preview) << "the player shows the preview";

    workspace()->gotoAddMediaPage();
    EXPECT_EQ(provider->preview()->target, nullptr);
    EXPECT_NE(player->composition(), preview) << "back to the project";
}

}  // namespace
}  // namespace MainWindowTests
