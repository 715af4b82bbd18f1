// The workspace's page switches over the real preview controllers: which
// item previews each page ends and which it leaves running, the signals,
// the application events, and the tool menus that open the tools page.
#include "PreviewTestSupport.h"

#include "../ToolsetWidget.h"
#include "../WorkspaceWidget.h"

#include <interface/AppEvents/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <ClipChainSupport.h>
#include <SettingsSandbox.h>

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <optional>
#include <string>
#include <vector>

namespace {

using PreviewTest::Requester;

class AppEventsHeard : public PubSub::Subscriber<AppEvents::AppEventNotification> {
public:
    AppEventsHeard() : PubSub::Agent("AppEventsHeard") { subscribe(AppEvents::globalObject()); }
    void notify(const AppEvents::AppEventNotification& message) override { events.push_back(message.event); }
    std::vector<int> events;
};

class WorkspaceTest : public PreviewTest::Fixture {
public:
    WorkspaceTest() {
        workspace.setTransitionPreview(&transition.preview);
        workspace.setTitlePreview(&title.preview);
        workspace.setCalloutPreview(&callout.preview);
        workspace.setStickerPreview(&sticker.preview);
        workspace.setEffectPreview(&effect.preview);
        workspace.setImportPreview(&import.preview);
    }

    // Every preview shows its item.
    void startPreviews() {
        transition.setTarget(&crossfade);
        title.setTarget(&titlePreset);
        callout.setTarget(&calloutPreset);
        sticker.setTarget(&stickerPreset);
        effect.setTarget(&flip);
        import.setTarget(&importItem);
    }
    // Which previews still run: transitions, title, callout, sticker, effect, import.
    std::string running() const {
        std::string shown;
        shown += transition.preview.target ? 'T' : '-';
        shown += title.preview.target ? 'i' : '-';
        shown += callout.preview.target ? 'c' : '-';
        shown += sticker.preview.target ? 's' : '-';
        shown += effect.preview.target ? 'E' : '-';
        shown += import.preview.target ? 'I' : '-';
        return shown;
    }
    QWidget* page() const { return workspace.findChild<QStackedWidget*>(QStringLiteral("stack"))->currentWidget(); }

    const Transition::Object crossfade{Transition::Id::Crossfade};
    const Overlay::Preset titlePreset;
    const Overlay::Preset calloutPreset;
    const Overlay::Preset stickerPreset;
    const ClipTest::TestEffect flip{"Flip", 0};
    const Import::Object importItem;
    Requester<Transition::Object> transition{{}};
    Requester<Overlay::Preset> title{{}};
    Requester<Overlay::Preset> callout{{}};
    Requester<Overlay::Preset> sticker{{}};
    Requester<Effect::Object> effect{{}};
    Requester<Import::Object> import{{}};
    AppEventsHeard heard;
    // The collection pages keep their favourites there.
    SettingsSandbox sandbox;
    WorkspaceWidget workspace;
};

struct PageRow {
    const char* name;
    void (WorkspaceWidget::*go)();
    void (WorkspaceWidget::*opened)();
    const char* page;
    const char* stillRunning;
    std::optional<int> event;
};

class WorkspacePageTest : public WorkspaceTest, public testing::WithParamInterface<PageRow> {};

TEST_P(WorkspacePageTest, ASwitchEndsThePreviewsOfOtherKindsAndAnnouncesThePage) {
    const PageRow& row = GetParam();
    startPreviews();
    ASSERT_EQ(running(), "TicsEI");
    QSignalSpy opened(&workspace, row.opened);
    QSignalSpy changed(&workspace, &WorkspaceWidget::currentPageChanged);
    const bool fromOtherPage = QLatin1String(row.page) != QLatin1String("addMediaPage");

    (workspace.*row.go)();
    EXPECT_EQ(page()->objectName(), QLatin1String(row.page));
    EXPECT_EQ(running(), row.stillRunning);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(changed.count(), fromOtherPage ? 1 : 0);
    EXPECT_EQ(heard.events, row.event ? std::vector<int>{*row.event} : std::vector<int>{});

    // The page again: no page change, but the rest once more.
    startPreviews();
    (workspace.*row.go)();
    EXPECT_EQ(running(), row.stillRunning);
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(changed.count(), fromOtherPage ? 1 : 0);
    EXPECT_EQ(heard.events.size(), row.event ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WorkspacePageTest,
    testing::Values(
        PageRow{"addMedia", &WorkspaceWidget::gotoAddMediaPage, &WorkspaceWidget::addMediaPageOpened, "addMediaPage",
                "------", {}},
        PageRow{"transitions", &WorkspaceWidget::gotoTransitionsPage, &WorkspaceWidget::transitionsPageOpened,
                "transitionCollectionPage", "T-----", 11},
        PageRow{"titles", &WorkspaceWidget::gotoTitlesPage, &WorkspaceWidget::titlesPageOpened,
                "titleCollectionPage", "-ics--", 12},
        PageRow{"callouts", &WorkspaceWidget::gotoCalloutsPage, &WorkspaceWidget::calloutsPageOpened,
                "calloutCollectionPage", "-ics--", 13},
        PageRow{"stickers", &WorkspaceWidget::gotoStickersPage, &WorkspaceWidget::stickersPageOpened,
                "stickerCollectionPage", "-ics--", 14},
        PageRow{"voiceOver", &WorkspaceWidget::gotoVoiceOverPage, &WorkspaceWidget::voiceOverPageOpened,
                "voiceOverPage", "TicsEI", {}},
        PageRow{"effects", &WorkspaceWidget::gotoEffectsPage, &WorkspaceWidget::effectsPageOpened,
                "effectsCollectionPage", "----E-", 10},
        PageRow{"tools", &WorkspaceWidget::gotoToolsPage, &WorkspaceWidget::toolsPageOpened, "redactingToolsPage",
                "------", {}}),
    [](const testing::TestParamInfo<PageRow>& info) { return std::string(info.param.name); });

TEST_F(WorkspaceTest, APreviewWithoutATargetGetsNoRequest) {
    effect.setTarget(&flip);
    const std::size_t before = title.log.size();
    workspace.gotoEffectsPage();
    EXPECT_EQ(title.log.size(), before) << "the idle title preview was not touched";
    EXPECT_EQ(running(), "----E-");
}

TEST_F(WorkspaceTest, GotoToolOpensTheToolsPageBeforeTheToolsetActs) {
    auto* toolset = workspace.findChild<ToolsetWidget*>(QStringLiteral("toolsFrame"));
    ASSERT_NE(toolset, nullptr);
    QStringList order;
    QObject::connect(&workspace, &WorkspaceWidget::toolsPageOpened, [&] { order << "page"; });
    QObject::connect(toolset->findChild<QStackedWidget*>(QStringLiteral("editorsStack")),
                     &QStackedWidget::currentChanged, [&] { order << "tool"; });
    workspace.gotoTool(Tool::Color);
    EXPECT_EQ(page()->objectName(), QStringLiteral("redactingToolsPage"));
    EXPECT_EQ(order, (QStringList{"page", "tool"}));
    EXPECT_TRUE(workspace.toolActions().value(Tool::Color) != nullptr);
}

TEST_F(WorkspaceTest, EveryActionOfARegisteredMenuOpensTheToolsPage) {
    QMenu menu;
    QAction* before = menu.addAction(QStringLiteral("Before"));
    workspace.registerToolMenu(&menu);
    QAction* after = menu.addAction(QStringLiteral("After"));
    ASSERT_GT(menu.actions().size(), 3);

    before->trigger();
    EXPECT_EQ(page()->objectName(), QStringLiteral("redactingToolsPage"));
    workspace.gotoAddMediaPage();
    after->trigger();
    EXPECT_EQ(page()->objectName(), QStringLiteral("addMediaPage")) << "added after the call";
    workspace.toolActions().value(Tool::Color)->trigger();
    EXPECT_EQ(page()->objectName(), QStringLiteral("redactingToolsPage"));
}

TEST_F(WorkspaceTest, TheButtonsAskForTheirDialogsAndTheCaptureButtonsAreHandedOut) {
    QSignalSpy files(&workspace, &WorkspaceWidget::addFilesRequested);
    QSignalSpy folder(&workspace, &WorkspaceWidget::addDirectoryRequested);
    QSignalSpy video(&workspace, &WorkspaceWidget::vcRequested);
    workspace.show();
    QTest::mouseClick(workspace.findChild<QToolButton*>(QStringLiteral("addMediaButton")), Qt::LeftButton);
    QTest::mouseClick(workspace.findChild<QToolButton*>(QStringLiteral("addDirectoryButton")), Qt::LeftButton);
    QTest::mouseClick(workspace.findChild<QToolButton*>(QStringLiteral("recordVideoButton")), Qt::LeftButton);
    EXPECT_EQ(files.count(), 1);
    EXPECT_EQ(folder.count(), 1);
    EXPECT_EQ(video.count(), 1);

    const QList<QAbstractButton*> buttons = workspace.actionButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->objectName(), QStringLiteral("recordVideoButton"));
    EXPECT_EQ(buttons[0]->property("integrationTag").toString(), QStringLiteral("tessivo"));
    EXPECT_EQ(buttons[1]->objectName(), QStringLiteral("captureScreencastButton"));
    EXPECT_EQ(buttons[1]->property("integrationTag").toString(), QStringLiteral("vessaro"));
}

TEST_F(WorkspaceTest, ALanguageChangeSetsTheTitlesAgain) {
    auto* title = workspace.findChild<QLabel*>(QStringLiteral("label_3"));
    title->setText(QString());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&workspace, &change);
    EXPECT_EQ(title->text(), QStringLiteral("Tools for selected clip"));
    EXPECT_EQ(title->property("styleHint").toString(), QStringLiteral("title"));
}

}  // namespace
