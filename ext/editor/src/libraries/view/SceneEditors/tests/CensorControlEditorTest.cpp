// The censor panel over the real controllers, the player's scene and the
// player's edit area: the mask type it chooses from the clip, the bars it
// puts on the player, and how its apply and its activity end the two mask
// panels' sessions.
#include "ToolTestBench.h"

#include "../CensorControlEditor.h"
#include "../ConcealEditor.h"
#include "../HighlightEditor.h"

#include <view/Canvas/PlayerEditWidget.h>
#include <view/Tools/SessionWriter.h>
#include <widgets/EditSession/SceneEditor.h>
#include <widgets/KComboBox.h>
#include <widgets/KStackedWidget.h>
#include <stagetools/EditorStylingObject.h>
#include <stagetools/SceneHelper.h>

#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveService.h>

#include <EventLoop.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

namespace {

const char* const kConcealBar = "NEW_CONCEAL_ADD_CLICKED";
const char* const kHighlightBar = "NEW_HIGHLIGHT_ADD_CLICKED";

class CensorControlEditorTest : public testing::Test {
public:
    CensorControlEditorTest() {
        bench.knowEffect(Effect::Id::MaskConceal);
        bench.knowEffect(Effect::Id::MaskHighlight);
        helper.setStylingObject(&styling);
        for (AbstractSceneTool* tool : panel.sceneTools()) {
            tool->sceneEditor().setSceneHelper(&helper);
            tool->sceneEditor().setVideo(bench.timeline);
            SessionWriter("Toolset").commit(tool->editor(),
                                            [this](Editor::Object& session) { session.timeline = bench.timeline; });
        }
        panel.setTimeline(bench.timeline);
        player.setSceneHelper(&helper);
        panel.setPlayerHelper(&player);
    }

    ConcealEditor* conceal() const { return panel.findChild<ConcealEditor*>(QStringLiteral("concealPage")); }
    HighlightEditor* highlight() const { return panel.findChild<HighlightEditor*>(QStringLiteral("highlightPage")); }
    KComboBox* combo() const { return panel.findChild<KComboBox*>(QStringLiteral("typeCombo")); }
    KStackedWidget* pages() const { return panel.findChild<KStackedWidget*>(QStringLiteral("panelStacked")); }
    QStackedWidget* modes() const { return panel.findChild<QStackedWidget*>(QStringLiteral("modesStacked")); }
    // The bar the player's edit area shows; null while hidden.
    QWidget* shownBar() const {
        auto* stack = player.findChild<QStackedWidget*>();
        return stack && !player.isHidden() ? stack->currentWidget() : nullptr;
    }
    // The bar whose add button reports the usage event.
    QWidget* bar(const char* statisticsEvent) const {
        for (QPushButton* button : player.findChildren<QPushButton*>(QStringLiteral("addButton")))
            if (button->property("statisticsEvent").toString() == QLatin1String(statisticsEvent))
                return button->parentWidget();
        return nullptr;
    }
    QPushButton* barButton(const char* statisticsEvent, const char* name) const {
        QWidget* found = bar(statisticsEvent);
        return found ? found->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }

    void giveMasks(bool concealed, bool highlighted) {
        bench.changeClip(bench.video, [&](Timeline::Clip& clip) {
            clip.effects.clear();
            if (concealed) {
                auto* mask = new Effect::MaskConceal;
                mask->frames.emplace_back();
                clip.effects.push_back(mask);
            }
            if (highlighted) {
                auto* mask = new Effect::MaskHighlight;
                mask->frames.emplace_back();
                clip.effects.push_back(mask);
            }
        });
    }
    void activate() {
        panel.activityAction()->setChecked(true);
        TestSupport::settle();
    }

    ToolTests::Bench bench;
    EditorStylingObject styling;
    SceneHelper helper{new QGraphicsScene, nullptr};
    PlayerEditWidget player;
    CensorControlEditor panel;
};

TEST_F(CensorControlEditorTest, TheFormAndTheBars) {
    ASSERT_NE(conceal(), nullptr);
    ASSERT_NE(highlight(), nullptr);
    EXPECT_EQ(combo()->count(), 2);
    EXPECT_EQ(combo()->itemText(0), QStringLiteral("Conseal"));
    EXPECT_EQ(combo()->itemText(1), QStringLiteral("Highlight"));
    EXPECT_EQ(panel.headerText(), QStringLiteral("Censor & Put accent"));
    EXPECT_EQ(panel.sceneTools(), (QList<AbstractSceneTool*>{conceal(), highlight()}));
    ASSERT_NE(bar(kConcealBar), nullptr);
    ASSERT_NE(bar(kHighlightBar), nullptr);
    EXPECT_NE(bar(kConcealBar), bar(kHighlightBar));
    EXPECT_EQ(barButton(kConcealBar, "addButton")->text(), QStringLiteral("Add new mask"));
    EXPECT_EQ(barButton(kHighlightBar, "removeButton")->text(), QStringLiteral("Delete selected mask"));
    EXPECT_EQ(shownBar(), nullptr) << "no bar while inactive";
}

TEST_F(CensorControlEditorTest, TheClipsMaskChoosesThePanelOnActivation) {
    struct Row {
        const char* name;
        bool concealed;
        bool highlighted;
        int chosenBefore;
        int expected;
    };
    const Row rows[] = {
        {"only a highlight", false, true, 0, 1},
        {"only a conceal", true, false, 1, 0},
        {"both keep the choice", true, true, 1, 1},
        {"none keeps the choice", false, false, 0, 0},
        {"none keeps the other choice", false, false, 1, 1},
    };
    for (const Row& row : rows) {
        panel.activityAction()->setChecked(false);
        bench.select({});
        combo()->setCurrentIndex(row.chosenBefore);
        giveMasks(row.concealed, row.highlighted);
        bench.select({bench.video});
        TestSupport::settle();
        activate();
        EXPECT_EQ(combo()->currentIndex(), row.expected) << row.name;
        AbstractSceneTool* chosen = row.expected == 1 ? static_cast<AbstractSceneTool*>(highlight())
                                                      : static_cast<AbstractSceneTool*>(conceal());
        AbstractSceneTool* other = row.expected == 1 ? static_cast<AbstractSceneTool*>(conceal())
                                                     : static_cast<AbstractSceneTool*>(highlight());
        EXPECT_EQ(pages()->currentWidget(), chosen) << row.name;
        EXPECT_EQ(modes()->currentIndex(), row.expected) << row.name;
        EXPECT_TRUE(chosen->activityAction()->isChecked()) << row.name;
        EXPECT_FALSE(other->activityAction()->isChecked()) << row.name;
        EXPECT_TRUE(chosen->editor()->enabled) << row.name;
        EXPECT_EQ(shownBar(), bar(row.expected == 1 ? kHighlightBar : kConcealBar))
            << row.name << ": the chosen panel's bar is on the player";
    }
}

TEST_F(CensorControlEditorTest, ChoosingATypeWhileInactiveOnlyTurnsThePages) {
    combo()->setCurrentIndex(1);
    EXPECT_EQ(pages()->currentWidget(), highlight());
    EXPECT_EQ(modes()->currentIndex(), 1);
    EXPECT_FALSE(highlight()->activityAction()->isChecked());
    EXPECT_FALSE(conceal()->activityAction()->isChecked());
    EXPECT_EQ(shownBar(), nullptr);
}

TEST_F(CensorControlEditorTest, SwitchingTypesWhileActiveKeepsTheToolOpen) {
    bench.select({bench.video});
    activate();
    ASSERT_TRUE(conceal()->editor()->enabled);
    QSignalSpy completed(&panel, &ToolPanel::completed);
    combo()->setCurrentIndex(1);
    EXPECT_FALSE(conceal()->editor()->enabled) << "the conceal panel's session ends";
    EXPECT_TRUE(highlight()->editor()->enabled);
    EXPECT_EQ(completed.count(), 0);

    panel.activityAction()->setChecked(false);
    EXPECT_FALSE(highlight()->editor()->enabled);
    EXPECT_EQ(shownBar(), nullptr) << "both clients let the edit area go";
    EXPECT_EQ(player.editArea()->holder(), nullptr);
}

TEST_F(CensorControlEditorTest, ApplyEndsBothSessionsAndTheTool) {
    bench.select({bench.video});
    activate();
    ASSERT_TRUE(conceal()->editor()->enabled);
    QSignalSpy completed(&panel, &ToolPanel::completed);
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
    EXPECT_FALSE(conceal()->editor()->enabled);
    EXPECT_FALSE(highlight()->editor()->enabled);
    EXPECT_GE(completed.count(), 1);
    TestSupport::settle();
    ASSERT_EQ(bench.video->effects.size(), 1u) << "the conceal panel's default frame was applied";
    EXPECT_EQ(bench.video->effects.front()->id, Effect::Id::MaskConceal);
}

TEST_F(CensorControlEditorTest, TheBarsButtonsFollowTheMaskPanel) {
    bench.select({bench.video});
    activate();
    QPushButton* add = barButton(kConcealBar, "addButton");
    QPushButton* remove = barButton(kConcealBar, "removeButton");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(remove->isEnabled()) << "the default frame is selected";
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(conceal()->frameCount(), 2u);
    helper.scene()->clearSelection();
    EXPECT_FALSE(remove->isEnabled());
    panel.activityAction()->setChecked(false);
    EXPECT_FALSE(add->isEnabled()) << "the session is off";
}

TEST_F(CensorControlEditorTest, BothMasksCountAndClearGoes) {
    bench.select({bench.video});
    activate();
    giveMasks(false, true);
    EXPECT_TRUE(panel.isApplied());
    giveMasks(true, true);
    panel.clear();
    TestSupport::settle();
    EXPECT_FALSE(panel.isApplied());
    EXPECT_TRUE(bench.video->effects.empty());
}

TEST_F(CensorControlEditorTest, RetranslatingKeepsTheChoice) {
    combo()->setCurrentIndex(1);
    QSignalSpy changed(combo(), qOverload<int>(&QComboBox::currentIndexChanged));
    panel.retranslate();
    EXPECT_EQ(combo()->currentIndex(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(pages()->currentWidget(), highlight());
}

}  // namespace
