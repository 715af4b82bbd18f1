// The navigation column beside the real workspace and its toolset, wired as
// the main window wires them: how many buttons fit a height, the more
// button and its pop-up with the pinned choice, the exclusive group that
// follows the toolset's actions, the titles page opened by a locate
// request, and the texts after a language change.
#include "ToolTestBench.h"

#include "../NavigationButton.h"
#include "../NavigationPanel.h"
#include "../NavigationPopup.h"
#include "../WorkspaceWidget.h"

#include <interface/EditorCollection/Messages.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>

#include <stagetools/EditorStylingObject.h>
#include <stagetools/SceneHelper.h>

#include <EventLoop.h>
#include <SettingsSandbox.h>

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

class Locator : public PubSub::Publisher<EditorCollection::LocateItemRequest<Overlay::Preset>> {
public:
    Locator() : PubSub::Agent("Locator") {}
    void locate(const Overlay::Preset* preset) {
        PubSub::publish(EditorCollection::LocateItemRequest<Overlay::Preset>(preset));
    }
};

class NavigationTest : public testing::Test {
protected:
    NavigationTest() {
        helper.setStylingObject(&styling);
        workspace.setSceneHelper(&helper);
        workspace.setTimeline(bench.timeline);
        // The video tools can work, so their actions are enabled.
        bench.select({bench.video});
        TestSupport::settle();
        QObject::connect(&panel, &NavigationPanel::gotoMedia, &workspace, &WorkspaceWidget::gotoAddMediaPage);
        QObject::connect(&panel, &NavigationPanel::gotoTransitions, &workspace,
                         &WorkspaceWidget::gotoTransitionsPage);
        QObject::connect(&panel, &NavigationPanel::gotoTitles, &workspace, &WorkspaceWidget::gotoTitlesPage);
        QObject::connect(&panel, &NavigationPanel::gotoCallouts, &workspace, &WorkspaceWidget::gotoCalloutsPage);
        QObject::connect(&panel, &NavigationPanel::gotoStickers, &workspace, &WorkspaceWidget::gotoStickersPage);
        QObject::connect(&panel, &NavigationPanel::gotoEffects, &workspace, &WorkspaceWidget::gotoEffectsPage);
        panel.setToolActions(workspace.toolActions());
        panel.addExclusiveButton(&voiceOver);
        voiceOver.setCheckable(true);
        workspace.show();
        panel.show();
    }

    NavigationButton* button(const char* id) const { return panel.findButton(QString::fromLatin1(id)); }
    // The shown buttons from the top, with "more" for the more button, and
    // whether they stack 2 pixels apart from 0.
    Ids shown() const {
        std::vector<NavigationButton*> visible;
        for (NavigationButton* button : panel.findChildren<NavigationButton*>())
            if (!button->isHidden())
                visible.push_back(button);
        std::sort(visible.begin(), visible.end(),
                  [](const NavigationButton* a, const NavigationButton* b) { return a->y() < b->y(); });
        Ids ids;
        int top = 0;
        for (const NavigationButton* button : visible) {
            ids.push_back(button->id().toStdString());
            if (button->pos() != QPoint(0, top))
                ids.push_back("misplaced");
            top += button->height() + 2;
        }
        return ids;
    }
    std::string checkedId() const {
        for (NavigationButton* button : panel.findChildren<NavigationButton*>())
            if (button->isChecked())
                return button->id().toStdString();
        return voiceOver.isChecked() ? "voiceOver" : "";
    }
    QString page() const {
        return workspace.findChild<QStackedWidget*>(QStringLiteral("stack"))->currentWidget()->objectName();
    }
    // Clicks the more button; `inside` runs on the open pop-up and closes it.
    // The item texts the pop-up listed.
    QStringList openMore(const std::function<void(NavigationPopup*, QListWidget*)>& inside) {
        QStringList listed;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<NavigationPopup*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            opened = true;
            auto* list = popup->findChild<QListWidget*>(QStringLiteral("navigationList"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            inside(popup, list);
        });
        QTest::mouseClick(button("more"), Qt::LeftButton);
        EXPECT_TRUE(opened || listed.isEmpty());
        return listed;
    }
    static void choose(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    SettingsSandbox sandbox;
    ToolTests::Bench bench;
    EditorStylingObject styling;
    SceneHelper helper{new QGraphicsScene, nullptr};
    WorkspaceWidget workspace;
    NavigationPanel panel;
    QToolButton voiceOver;
};

struct CapacityRow {
    const char* name;
    int height;
    Ids shown;
};

class CapacityTest : public NavigationTest, public testing::WithParamInterface<CapacityRow> {};

TEST_P(CapacityTest, TheColumnShowsTheButtonsThatFitThenTheMoreButton) {
    panel.resize(panel.width(), GetParam().height);
    EXPECT_EQ(shown(), GetParam().shown);
}

const Ids kAll = {"media",    "effects", "transitions", "titles",           "stickers",
                  "callouts", "panzoom", "stabilize",   "highlightconceal", "chromakey"};

INSTANTIATE_TEST_SUITE_P(
    Heights, CapacityTest,
    testing::Values(CapacityRow{"allTen", 10 * 24 - 2, kAll}, CapacityRow{"tall", 500, kAll},
                    CapacityRow{"onePixelShort", 10 * 24 - 3,
                                {"media", "effects", "transitions", "titles", "stickers", "callouts", "panzoom",
                                 "stabilize", "more"}},
                    CapacityRow{"three", 3 * 24 - 2, {"media", "effects", "more"}},
                    CapacityRow{"oneStep", 22, {"more"}}, CapacityRow{"lessThanAStep", 21, {"more"}}),
    [](const testing::TestParamInfo<CapacityRow>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ThePopUpListsTheHiddenButtonsAndTheChoiceIsPinnedAndClicked) {
    panel.resize(panel.width(), 10 * 24 - 3);
    QSignalSpy triggered(workspace.toolActions().value(Tool::ChromaKey), &QAction::triggered);
    const QStringList listed = openMore([](NavigationPopup*, QListWidget* list) { choose(list, 1); });
    EXPECT_EQ(listed, (QStringList{"Highlight and Conceal", "Chroma Key"}));
    EXPECT_EQ(shown(), (Ids{"media", "effects", "transitions", "titles", "stickers", "callouts", "panzoom",
                            "chromakey", "more"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return checkedId() == "chromakey"; }));
    EXPECT_EQ(triggered.count(), 1) << "the pinned tool button triggered its tool";

    // The pinned button keeps its place when the column shrinks further and
    // stays in order when it fits again.
    panel.resize(panel.width(), 3 * 24 - 2);
    EXPECT_EQ(shown(), (Ids{"media", "chromakey", "more"}));
    panel.resize(panel.width(), 500);
    EXPECT_EQ(shown(), kAll);
}

TEST_F(NavigationTest, APinnedButtonWithinTheCapacityTakesNoExtraSlot) {
    panel.resize(panel.width(), 3 * 24 - 2);
    openMore([](NavigationPopup*, QListWidget* list) { choose(list, 0); });
    EXPECT_EQ(shown(), (Ids{"media", "transitions", "more"}));
    panel.resize(panel.width(), 4 * 24 - 2);
    EXPECT_EQ(shown(), (Ids{"media", "effects", "transitions", "more"}));
}

TEST_F(NavigationTest, ClosingThePopUpWithoutAChoiceChangesNothing) {
    panel.resize(panel.width(), 4 * 24 - 2);
    button("effects")->click();
    const Ids before = shown();
    const QStringList listed = openMore([](NavigationPopup* popup, QListWidget*) { popup->close(); });
    EXPECT_EQ(listed.size(), 7);
    EXPECT_FALSE(listed.contains("Animation"));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(checkedId(), "effects");
    EXPECT_EQ(page(), "effectsCollectionPage");
}

TEST_F(NavigationTest, ThePopUpRetranslatesItsItemsOnTheNextTurnOfTheEventLoop) {
    panel.resize(panel.width(), 10 * 24 - 3);
    QString before;
    QString after;
    openMore([&](NavigationPopup* popup, QListWidget* list) {
        button("chromakey")->setName(QStringLiteral("Keying"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(popup, &change);
        before = list->item(1)->text();
        QTest::qWait(0);
        after = list->item(1)->text();
        popup->close();
    });
    EXPECT_EQ(before, "Chroma Key");
    EXPECT_EQ(after, "Keying");
}

struct PageRow {
    const char* id;
    const char* page;
};

class PageButtonTest : public NavigationTest, public testing::WithParamInterface<PageRow> {};

TEST_P(PageButtonTest, APageButtonOpensItsPageAndStaysChecked) {
    panel.resize(panel.width(), 500);
    button("panzoom")->click();
    QTest::mouseClick(button(GetParam().id), Qt::LeftButton);
    EXPECT_EQ(page(), GetParam().page);
    EXPECT_EQ(checkedId(), GetParam().id);
    QTest::mouseClick(button(GetParam().id), Qt::LeftButton);
    EXPECT_EQ(checkedId(), GetParam().id) << "a second click leaves it checked";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageButtonTest,
                         testing::Values(PageRow{"media", "addMediaPage"},
                                         PageRow{"effects", "effectsCollectionPage"},
                                         PageRow{"transitions", "transitionCollectionPage"},
                                         PageRow{"titles", "titleCollectionPage"},
                                         PageRow{"stickers", "stickerCollectionPage"},
                                         PageRow{"callouts", "calloutCollectionPage"}),
                         [](const testing::TestParamInfo<PageRow>& info) { return std::string(info.param.id); });

TEST_F(NavigationTest, MediaIsCheckedAtFirstAndAnimationIsNeverShown) {
    EXPECT_EQ(checkedId(), "media");
    panel.resize(panel.width(), 500);
    EXPECT_TRUE(button("animation")->isHidden());
    EXPECT_EQ(panel.findButton(QStringLiteral("nothing")), nullptr);
}

struct ActionRow {
    const char* name;
    Tool tool;
    const char* checked;
};

class ToolActionTest : public NavigationTest, public testing::WithParamInterface<ActionRow> {};

TEST_P(ToolActionTest, TheGroupFollowsAToolActionTriggeredFromAMenu) {
    button("titles")->click();
    workspace.toolActions().value(GetParam().tool)->trigger();
    EXPECT_EQ(checkedId(), GetParam().checked);
    button("effects")->click();
    EXPECT_EQ(checkedId(), "effects") << "the next click checks again";
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolActionTest,
                         testing::Values(ActionRow{"panAndZoom", Tool::PanAndZoom, "panzoom"},
                                         ActionRow{"chromaKey", Tool::ChromaKey, "chromakey"},
                                         ActionRow{"stabilization", Tool::Stabilization, "stabilize"},
                                         ActionRow{"highlightConceal", Tool::HighlightConceal, "highlightconceal"},
                                         ActionRow{"noTool", Tool::NoTool, ""},
                                         ActionRow{"color", Tool::Color, ""}),
                         [](const testing::TestParamInfo<ActionRow>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheVoiceOverButtonJoinsTheGroup) {
    voiceOver.click();
    EXPECT_EQ(checkedId(), "voiceOver");
    button("effects")->click();
    EXPECT_FALSE(voiceOver.isChecked());
}

TEST_F(NavigationTest, ALocateRequestOfAnyOverlayPresetOpensTheTitlesPage) {
    for (const auto* start : {"effects", "callouts", "stickers"}) {
        button(start)->click();
        const Overlay::Preset preset;
        Locator().locate(&preset);
        EXPECT_EQ(page(), "titleCollectionPage") << start;
        EXPECT_EQ(checkedId(), "titles") << start;
    }
}

TEST_F(NavigationTest, ALanguageChangeSetsTooltipsAndNamesAgain) {
    button("titles")->setToolTip(QString());
    button("titles")->setName(QString());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&panel, &change);
    EXPECT_EQ(button("titles")->toolTip(), "Titles tooltip");
    EXPECT_EQ(button("titles")->name(), "Titles");
    EXPECT_EQ(panel.property("tutorialID").toString(), "navigationPanel");
    EXPECT_EQ(button("titles")->property("tutorialID").toString(), "titlesButton");
}

}  // namespace
